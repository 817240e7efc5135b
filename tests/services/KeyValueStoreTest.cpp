/*
 * Checks a store of typed keys and values that is kept in an SQLite file. Changes stay in memory
 * until Save commits them or the store is destroyed, so tests open a second store on the same file
 * to see what has really been written. The harder cases are a process killed while saving, a
 * damaged file, a file locked by another connection, and values that do not fit. Two tests run the
 * system that saves on its own as the engine's frames, pauses and quit go by.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/KeyValueStoreSystem.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name give each test its own folder, so tests run side by side do
    // not share a file.
    _dir = fs::temp_directory_path() / ("damworks-store-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_dir);
    fs::create_directories(_dir);
  }
  void TearDown() override { fs::remove_all(_dir); }
  std::string File() const { return (_dir / "prefs.db").string(); }

  fs::path _dir;
};

TEST_F(KeyValueStoreTest, ValuesOfEachTypeSurviveReopening) {
  // Keys and values that look like SQL must be stored exactly as given.
  const std::string keys[] = {"LEVEL1", "x'); DROP TABLE prefs; --", "a\"b", "%_*", "", "clé ünïcode"};
  {
    // The inner block destroys this store first, so the values checked below come from the file.
    KeyValueStore store(File());
    // The values run from -7 to 43 in steps of 10, so one of them is negative.
    for (int i = 0; i < 6; ++i) store.SetInt(keys[i], i * 10 - 7);
    store.SetFloat("speed", 0.1f);
    store.SetString("gamedata1", "{\"map\":null}' OR '1'='1");
    store.SetInt("gone", 1);
    store.DeleteKey("gone");
    ASSERT_TRUE(store.Save());
  }
  KeyValueStore store(File());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(store.GetInt(keys[i], 99), i * 10 - 7) << keys[i];
  EXPECT_EQ(store.GetFloat("speed"), 0.1f);
  EXPECT_EQ(store.GetString("gamedata1"), "{\"map\":null}' OR '1'='1");
  EXPECT_FALSE(store.HasKey("gone"));
  // Six integers, one float and one string make 8. The deleted key is not among them.
  EXPECT_EQ(store.Entries().size(), 8u);
  // Another type, or a missing key, reads as the default.
  EXPECT_EQ(store.GetInt("speed", 5), 5);
  EXPECT_EQ(store.GetString("LEVEL1", "none"), "none");
  EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
  EXPECT_TRUE(store.movedAsidePath().empty());
}

TEST_F(KeyValueStoreTest, ChangesReachTheFileOnlyWhenSavedAndDeleteAllIsKept) {
  KeyValueStore store(File());
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  store.Save();
  store.SetInt("a", 3);
  EXPECT_EQ(KeyValueStore(File()).GetInt("a"), 1);  // a second reader sees only what was saved
  // Clearing and then setting a key before one save must keep that order: the old keys go and the
  // new one stays.
  store.DeleteAll();
  store.SetString("c", "after");
  EXPECT_TRUE(store.HasUnsavedChanges());
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(store.HasUnsavedChanges());
  KeyValueStore reread(File());
  EXPECT_FALSE(reread.HasKey("a"));
  EXPECT_FALSE(reread.HasKey("b"));
  EXPECT_EQ(reread.GetString("c"), "after");
}

// A child saves rounds of 50 keys as fast as it can and is killed at an arbitrary moment after a
// reported save: every key must hold the same round, and no older round than the last reported.
TEST_F(KeyValueStoreTest, SurvivesAProcessKilledRightAfterASave) {
  // The child reports each saved round through this pipe.
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    // Opened after the fork, since an SQLite connection must not be carried over into a child
    // process.
    KeyValueStore store(File());
    for (int round = 1;; ++round) {
      for (int k = 0; k < 50; ++k) store.SetInt("key" + std::to_string(k), round);
      // The length depends on the round, so the text can be checked against the same round as the
      // integers.
      store.SetString("text", std::string(static_cast<size_t>(round % 500), 'x'));
      // Leaves at once, without running the exit handlers inherited from the test process.
      if (!store.Save()) _exit(2);
      // Reported only after Save has succeeded, so a round that the parent has read must be in the
      // file.
      if (write(pipeFds[1], &round, sizeof round) != sizeof round) _exit(3);
    }
  }
  // With its own writing end closed, the parent's read ends if the child dies early and does not
  // wait for ever.
  close(pipeFds[1]);
  int reported = 0;
  // Reports arrive in order, so the last one read is round 20. The child may be further on by
  // then.
  for (int i = 0; i < 20; ++i) ASSERT_EQ(read(pipeFds[0], &reported, sizeof reported), (ssize_t)sizeof reported);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(pipeFds[0]);
  // Confirms that the child was stopped by the signal and did not leave through one of its error
  // exits.
  ASSERT_TRUE(WIFSIGNALED(status));

  KeyValueStore store(File());
  EXPECT_TRUE(store.movedAsidePath().empty());
  // One key gives the round, and the other keys and the text must match it. A mixture would mean
  // that a save was only partly written.
  const int round = store.GetInt("key0", -1);
  EXPECT_GE(round, reported);
  for (int k = 0; k < 50; ++k) EXPECT_EQ(store.GetInt("key" + std::to_string(k), -1), round);
  EXPECT_EQ(store.GetString("text").size(), static_cast<size_t>(round % 500));
}

TEST_F(KeyValueStoreTest, ACorruptFileIsMovedAsideAndAFreshStoreWorks) {
  const std::string garbage = "this is not a database, it is what is left of one after a bad day";
  { std::ofstream(File()) << garbage; }
  {
    KeyValueStore store(File());
    ASSERT_FALSE(store.movedAsidePath().empty());
    // Reads the file that was moved aside, to compare it with the original bytes.
    std::ifstream aside(store.movedAsidePath());
    std::string kept((std::istreambuf_iterator<char>(aside)), {});
    EXPECT_EQ(kept, garbage);  // nothing is silently overwritten
    EXPECT_FALSE(store.HasKey("anything"));
    store.SetInt("LEVEL1", 4);
    ASSERT_TRUE(store.Save());
  }
  KeyValueStore store(File());
  // The file written after the damage is a good one, so nothing is moved aside the second time.
  EXPECT_TRUE(store.movedAsidePath().empty());
  EXPECT_EQ(store.GetInt("LEVEL1"), 4);
}

// The first value is set without calling Save, so the temporary store writes it when it is
// destroyed. The later value 1 cannot be written while the lock is held, and the file keeps 7.
TEST_F(KeyValueStoreTest, AFileBusyElsewhereIsLeftAloneNotMovedAside) {
  { KeyValueStore(File()).SetInt("LEVEL1", 7); }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  // This lock keeps other connections from reading as well as writing, so the store opens without
  // the saved key.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  {
    KeyValueStore store(File());
    EXPECT_TRUE(store.movedAsidePath().empty());
    EXPECT_FALSE(store.HasKey("LEVEL1"));
    store.SetInt("LEVEL1", 1);
    EXPECT_FALSE(store.Save());
  }
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(KeyValueStore(File()).GetInt("LEVEL1"), 7);
}

TEST_F(KeyValueStoreTest, TheSystemSavesWithinASecondOfAChangeAndAtPauseAndQuit) {
  Engine engine;
  // The engine takes ownership of the system, and the pointer returned is used to reach its store.
  auto* system = engine.AddSystem(std::make_unique<KeyValueStoreSystem>(_dir.string()));
  KeyValueStore& store = system->Store();
  // Opens the file afresh for each look, so it sees only what was committed. A key that is not
  // there gives -1.
  auto onDisk = [&](const char* key) { return KeyValueStore(store.filePath()).GetInt(key, -1); };

  store.SetInt("a", 1);
  engine.StepFrames(3, 0.25f);  // 0.75 s of real time since the change
  EXPECT_EQ(onDisk("a"), -1);
  // The fourth frame completes 1 s since the change, and the save follows without a call from the
  // test.
  engine.StepFrames(1, 0.25f);
  EXPECT_EQ(onDisk("a"), 1);

  store.SetInt("b", 2);
  engine.SetPaused(true);
  EXPECT_EQ(onDisk("b"), 2);
  // Set while paused, and written by the time the engine has resumed.
  store.SetInt("c", 3);
  engine.SetPaused(false);
  EXPECT_EQ(onDisk("c"), 3);
  store.SetInt("d", 4);
  engine.Quit();
  EXPECT_EQ(onDisk("d"), 4);
}

TEST_F(KeyValueStoreTest, ACommitThatFindsTheFileLockedStaysPendingAndIsRetried) {
  KeyValueStore store(File());
  store.SetInt("LEVEL1", 3);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  // Takes the write lock without changing anything, so a commit from the store is turned away.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_FALSE(store.Save());  // without waiting for the lock
  EXPECT_TRUE(store.HasUnsavedChanges());
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // No value is set again, so the change must have been kept from the failed attempt.
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(KeyValueStore(File(), KeyValueStore::Access::ReadOnly).GetInt("LEVEL1"), 3);
}

TEST_F(KeyValueStoreTest, ANaNIsRefusedSoThatLaterSavesStillWork) {
  // The file stores NaN as a null, which its table refuses: every later commit would fail.
  KeyValueStore store(File());
  store.SetFloat("speed", 2.0f);
  // Infinities are refused along with NaN, and the earlier value of 2 stays in place.
  for (float bad : {std::nanf(""), INFINITY, -INFINITY}) store.SetFloat("speed", bad);
  store.SetInt("LEVEL1", 2);
  ASSERT_TRUE(store.Save());
  KeyValueStore reopened(File());
  EXPECT_EQ(reopened.GetFloat("speed"), 2.0f);
  EXPECT_EQ(reopened.GetInt("LEVEL1"), 2);
}

TEST_F(KeyValueStoreTest, IntegersBeyondTheIntRangeReadAsTheDefaultNotCutShort) {
  { KeyValueStore(File()).SetInt("LEVEL1", 1); }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  // 4294967297 is 2 to the power of 32 plus 1, and cutting it to 32 bits would give 1. The second
  // value is one below the smallest int, and the third is the largest int, which must still be
  // read.
  ASSERT_EQ(sqlite3_exec(other,
                         "UPDATE prefs SET value = 4294967297 WHERE key = 'LEVEL1';"
                         "INSERT INTO prefs VALUES('low', -2147483649), ('edge', 2147483647);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(other);
  KeyValueStore store(File());
  EXPECT_EQ(store.GetInt("LEVEL1", 5), 5);
  EXPECT_EQ(store.GetInt("low", 5), 5);
  EXPECT_EQ(store.GetInt("edge"), 2147483647);
}

TEST_F(KeyValueStoreTest, ReadOnlyItChangesNothingAndSaysWhenItCannotRead) {
  // Compares raw bytes, so a change that leaves the values alone would show up as well.
  auto bytes = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  {
    KeyValueStore store(File());
    store.SetInt("LEVEL1", 6);
  }
  const std::string before = bytes(File());
  {
    KeyValueStore store(File(), KeyValueStore::Access::ReadOnly);
    ASSERT_TRUE(store.IsOpen());
    EXPECT_EQ(store.GetInt("LEVEL1"), 6);
    // Neither this change nor the failed Save may touch the file, and nor may the end of the
    // block, where a writable store would save.
    store.SetInt("LEVEL1", 7);
    EXPECT_FALSE(store.Save());
  }
  EXPECT_EQ(bytes(File()), before);

  const std::string garbage = "not a store";
  { std::ofstream(File(), std::ios::trunc) << garbage; }
  // Counts the folder's entries, so a side file or a moved copy would be noticed.
  const auto entries = [&] { return std::distance(fs::directory_iterator(_dir), fs::directory_iterator()); };
  const auto files = entries();
  const KeyValueStore damaged(File(), KeyValueStore::Access::ReadOnly);
  EXPECT_FALSE(damaged.IsOpen());
  EXPECT_FALSE(damaged.openError().empty());
  EXPECT_EQ(bytes(File()), garbage);  // neither moved aside nor replaced
  EXPECT_EQ(entries(), files);

  // Opening a missing file for reading reports a failure and must not create the file.
  const KeyValueStore missing((_dir / "none.db").string(), KeyValueStore::Access::ReadOnly);
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_FALSE(fs::exists(_dir / "none.db"));
}

TEST_F(KeyValueStoreTest, TheSystemCommitsAtTheFrameEndAskedForAndRefreshesEveryFewSeconds) {
  Engine engine;
  auto* system = engine.AddSystem(std::make_unique<KeyValueStoreSystem>(_dir.string()));
  KeyValueStore& store = system->Store();
  // Read-only, so the check cannot change the file it is looking at.
  auto onDisk = [&] { return KeyValueStore(store.filePath(), KeyValueStore::Access::ReadOnly).GetInt("kept", -1); };
  // A value kept in memory elsewhere goes in just before each commit.
  int kept = 0;
  // Runs before a commit and copies the current value into the store, so the store learns of a
  // change to kept only then.
  system->OnBeforeCommit.Subscribe([&] { store.SetInt("kept", kept); });

  kept = 1;
  system->CommitAtFrameEnd();
  // One short frame is enough, without the usual wait of a second.
  engine.Frame(0.02f);
  EXPECT_EQ(onDisk(), 1);

  kept = 2;
  // The store has not been told of the new value, so after 1 s the file still holds 1. With 60
  // more frames, 2.2 s in all, a regular commit has picked it up.
  engine.StepFrames(50, 0.02f);
  EXPECT_EQ(onDisk(), 1);
  engine.StepFrames(60, 0.02f);
  EXPECT_EQ(onDisk(), 2);
}

}  // namespace
