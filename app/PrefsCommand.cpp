/*
 * Registers the `prefs` command and its two subcommands on the command-line parser, then carries
 * out the one the user picked. Parsing writes straight into this object's members, so it has to
 * stay at the same address from construction until Run has finished. Run works out the path of the
 * saved-progress file and passes it to the dump or reset branch, each of which checks that the
 * file exists before opening a store on it.
 */
#include "app/PrefsCommand.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include "engine/services/DataDirectory.h"
#include "engine/services/JsonWriter.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/KeyValueStoreSystem.h"

namespace damworks {

PrefsCommand::PrefsCommand(CLI::App& cli) {
  _prefs = cli.add_subcommand("prefs", "Look at or clear the saved progress");
  _prefs->require_subcommand(1);
  _dump = _prefs->add_subcommand("dump", "Print every saved key with its type and value as JSON");
  _reset = _prefs->add_subcommand("reset", "Delete every saved key");
  for (CLI::App* command : {_dump, _reset}) {
    // Both subcommands bind the same _dataDir. They cannot compete for it, since
    // require_subcommand(1) accepts exactly one per call.
    command->add_option("--data-dir", _dataDir, "Where the saved progress lives (default: the XDG data directory)")
        ->check(CLI::Validator([](const std::string& dir) { return dir.empty() ? "it cannot be empty" : ""; }, "DIR"));
  }
  _reset->add_flag("--yes", _yes, "Do not ask for confirmation");
}

bool PrefsCommand::Chosen() const { return _prefs->parsed(); }

int PrefsCommand::Run(std::istream& in, std::ostream& out, std::ostream& err) const {
  const std::string file =
      (std::filesystem::path(engine::DataDirectory::Resolve(_dataDir)) / engine::KeyValueStoreSystem::FILE_NAME)
          .string();
  return _dump->parsed() ? Dump(file, out, err) : Reset(file, in, out, err);
}

int PrefsCommand::Dump(const std::string& file, std::ostream& out, std::ostream& err) const {
  engine::JsonWriter json(2);
  json.BeginObject();
  // A missing file is not an error: the note goes to err while out still gets an empty JSON
  // object, so a program reading the output can parse it.
  if (!std::filesystem::exists(file)) {
    err << "no saved progress at " << file << "\n";
    json.EndObject();
    out << json.Text() << "\n";
    return 0;
  }
  // Looking must change nothing, not even a damaged file.
  const engine::KeyValueStore store(file, engine::KeyValueStore::Access::ReadOnly);
  if (!store.IsOpen()) {
    err << "cannot read the saved progress at " << file << ": " << store.openError() << "\n";
    return 1;
  }
  for (const auto& [key, value] : store.Entries()) {
    json.Key(key);
    json.BeginObject();
    json.Key("type");
    // The stored type picks which std::get is used; a mismatch would throw
    // std::bad_variant_access.
    switch (engine::KeyValueStore::TypeOf(value)) {
      case engine::KeyValueStore::ValueType::Int:
        json.String("int");
        json.Key("value");
        json.Int(std::get<int>(value));
        break;
      case engine::KeyValueStore::ValueType::Float:
        json.String("float");
        json.Key("value");
        json.Float(std::get<float>(value));
        break;
      case engine::KeyValueStore::ValueType::String:
        json.String("string");
        json.Key("value");
        json.String(std::get<std::string>(value));
        break;
    }
    json.EndObject();
  }
  json.EndObject();
  out << json.Text() << "\n";
  return 0;
}

int PrefsCommand::Reset(const std::string& file, std::istream& in, std::ostream& out, std::ostream& err) const {
  if (!std::filesystem::exists(file)) {
    out << "no saved progress at " << file << "; nothing to clear\n";
    return 0;
  }
  engine::KeyValueStore store(file);
  // Counted before DeleteAll, because the closing message still needs the number.
  const size_t count = store.Entries().size();
  if (!_yes) {
    out << "Delete all " << count << " saved values in " << file << "? [y/N] " << std::flush;
    std::string answer;
    // At end of input the answer stays empty, which counts as a no, so an unattended run without
    // --yes deletes nothing.
    std::getline(in, answer);
    if (answer != "y" && answer != "Y" && answer != "yes") {
      out << "Nothing was changed.\n";
      return 1;
    }
  }
  store.DeleteAll();
  if (!store.Save()) {
    err << "could not clear " << file << "\n";
    return 1;
  }
  out << "Cleared " << count << " saved values.\n";
  return 0;
}

}  // namespace damworks
