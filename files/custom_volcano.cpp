#include "files/custom_volcano.h"

std::vector<std::shared_ptr<customvolcanoheader>> customVolcanoHeaders;

// Custom volcano files are not read yet: the folder shows as empty.
std::vector<std::shared_ptr<customvolcanoheader>> customvolcanoheader::ListFolder(
    const std::string&, const std::string&) {
  return {};
}
