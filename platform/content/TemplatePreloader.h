#pragma once
// Loads the templates of some content folders one at a time, in the spare
// time of frames, so that the first entry into a room or a popup finds them
// parsed instead of parsing them in its own first frame. Nothing is logged
// here: a broken template is reported where it is used, as without it.
#include <string>
#include <vector>

class ResourceStore;

class TemplatePreloader {
 public:
  // `folders` as in the content check ("Items", "Popups"): every .json file
  // in them is a template or a collection of templates.
  TemplatePreloader(ResourceStore& store, std::vector<std::string> folders);

  // One step: lists a folder, opens a file or loads a template. False once
  // everything is loaded.
  bool LoadNext();

 private:
  ResourceStore& store_;
  std::vector<std::string> folders_;  // each still to list, the next last
  std::vector<std::string> files_;    // each still to open, the next last
  std::vector<std::string> paths_;    // each still to load, the next last
};
