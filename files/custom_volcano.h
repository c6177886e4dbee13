// Custom volcano files in the "volcanoes" folder.
#pragma once
#include <memory>
#include <string>
#include <vector>

struct customvolcanoheader {
  std::string path;
  int32_t id = 0;
  std::string title;

  // The headers of every file with the extension in the folder, in name order.
  static std::vector<std::shared_ptr<customvolcanoheader>> ListFolder(const std::string& folder,
                                                                      const std::string& extension);
};

extern std::vector<std::shared_ptr<customvolcanoheader>> customVolcanoHeaders;
