/*
 * Storage for the global current world, empty until one is assigned.
 */
#include "world/current.h"

std::unique_ptr<volcano> world;
