#pragma once

#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace damworks {

// `damworks prefs dump [--data-dir DIR]` prints every persisted key with its type and value as
// JSON; `damworks prefs reset [--data-dir DIR] [--yes]` clears them after confirmation.
class PrefsCommand {
 public:
  explicit PrefsCommand(CLI::App& cli);

  bool Chosen() const;
  // Returns the process exit code.
  int Run(std::istream& in, std::ostream& out, std::ostream& err) const;

 private:
  int Dump(const std::string& file, std::ostream& out, std::ostream& err) const;
  int Reset(const std::string& file, std::istream& in, std::ostream& out, std::ostream& err) const;

  CLI::App* _prefs;
  CLI::App* _dump;
  CLI::App* _reset;
  std::string _dataDir;
  bool _yes = false;
};

}  // namespace damworks
