/*
 * One static do-nothing WorldServices, built on first use and shared by every caller.
 */
#include "world/services.h"

WorldServices& NoWorldServices() {
  static WorldServices none;
  return none;
}
