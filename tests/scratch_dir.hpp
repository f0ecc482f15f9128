#pragma once

// A fresh, empty directory for a test's files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace vitrine::test {

// Under the test temporary directory, named for `name` and this process
// (CTest runs test processes side by side); emptied if it was left behind.
inline std::filesystem::path scratch_dir(const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(testing::TempDir()) / ("vitrine_" + name + "_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

}  // namespace vitrine::test
