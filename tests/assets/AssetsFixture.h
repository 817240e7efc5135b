/*
 * Gives each test its own engine and empty assets folder, and gathers logged errors as text the
 * test can inspect.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

// An engine with Resources over a temporary assets folder that each test fills with small files.
class AssetsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests running at the same time out of each other's
    // folders.
    _root = std::filesystem::temp_directory_path() / ("damworks-assets-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root);
    _engine = std::make_unique<engine::Engine>();
    _engine->AddSystem(std::make_unique<engine::Resources>(_root.string()));
    // The sink captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed. Only errors are kept, one per line.
    _sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view, std::string_view message) {
      if (level == engine::LogLevel::Error) _errors += std::string(message) + "\n";
    });
  }
  void TearDown() override {
    engine::Log::RemoveSink(_sink);
    _engine.reset();
    std::filesystem::remove_all(_root);
  }
  // Creates missing subfolders first, since opening a file does not. The temporary stream closes
  // at the end of its statement, so the text is on disk on return.
  void WriteAsset(const std::string& relative, const std::string& text) {
    const auto file = _root / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  std::filesystem::path _root;
  std::unique_ptr<engine::Engine> _engine;
  std::string _errors;
  int _sink = 0;
};
