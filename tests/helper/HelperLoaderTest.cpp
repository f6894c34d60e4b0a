// From the side of a local user (uid 65534) with a folder of their own: a
// copy of the built prober holding its file capability, started from that
// folder, with an environment that names it, must load no library from it.
// The folder holds a stand-in for every library the prober needs
// (standin_libraries.py), each leaving a mark when the loader runs it.
// That each stand-in would be loaded and run is shown first, by the same
// copy without its capability, where the loader follows LD_LIBRARY_PATH:
// otherwise an absent mark could mean a stand-in the loader refused.

#include "HelperSupport.h"

#include "Process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

using namespace ZdrHelperTest;
namespace fs = std::filesystem;

namespace {

constexpr uid_t Nobody = 65534;
constexpr int CouldNotStart = 99; // the child's own failure, before the prober ran

std::vector<std::string> Lines(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty())
      lines.push_back(line);
  return lines;
}

// The marks the stand-ins left in folder.
std::vector<std::string> Marks(const fs::path &folder) {
  std::vector<std::string> names;
  for (const auto &entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Starts program as uid 65534 from folder, with the attacker's environment,
// and waits for its end (it serves no one: its input is /dev/null).
ZdrTest::TCommandResult StartAsAttacker(const std::string &program, const fs::path &folder) {
  const std::string library = (folder / "libseccomp.so.2").string();
  ZdrTest::TForkedChild child([&](const ZdrTest::TForkedChild::TReady &) -> std::string {
    if (chdir(folder.c_str()) != 0)
      throw ZdrTest::TChildFailure(CouldNotStart, "cannot enter " + folder.string());
    if (const std::string why = ZdrTest::BecomeNobody(); !why.empty())
      throw ZdrTest::TChildFailure(CouldNotStart, why);
    const int none = open("/dev/null", O_RDONLY);
    if (none < 0 || dup2(none, STDIN_FILENO) < 0)
      throw ZdrTest::TChildFailure(CouldNotStart, "no /dev/null");
    const std::string ldPath = "LD_LIBRARY_PATH=" + folder.string();
    const std::string preload = "LD_PRELOAD=" + library;
    char *const argv[] = {const_cast<char *>(program.c_str()), nullptr};
    char *const envp[] = {const_cast<char *>(ldPath.c_str()), const_cast<char *>(preload.c_str()), nullptr};
    execve(program.c_str(), argv, envp);
    throw ZdrTest::TChildFailure(CouldNotStart, "cannot start " + program);
  });
  return child.Finish(20000);
}

} // namespace

TEST(HelperLoader, ACapableProberLoadsNoLibraryFromItsCallersFolder) {
  if (!ZdrTest::IsRoot())
    GTEST_SKIP() << "needs root, to give a copy of the prober its file capability and to start it as uid 65534";
  const TScratchDir dir;
  const fs::path root = dir.Path();
  // The prober where only root may change it; the attacker's folder with
  // the stand-ins, and one where they leave their marks.
  const fs::path bin = root / "bin";
  const fs::path attacker = root / "attacker";
  const fs::path marks = root / "marks";
  for (const fs::path &folder : {bin, attacker, marks}) {
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms(0755));
  }
  const std::string copy = (bin / "zeruzodevororaz-icmp-helper").string();
  fs::copy_file(HelperPath(), copy);
  fs::permissions(copy, fs::perms(0755));

  const std::vector<std::string> libraries = Lines(ZdrTest::RunChecked(
      {"python3", ZDR_STANDIN_SCRIPT, ZDR_CXX_COMPILER, HelperPath(), attacker.string(), marks.string()}));
  ASSERT_FALSE(libraries.empty());
  std::vector<std::string> every = libraries;
  std::sort(every.begin(), every.end());
  const std::string owner = std::to_string(Nobody) + ":" + std::to_string(Nobody);
  ZdrTest::RunChecked({"chown", "-R", owner, attacker.string(), marks.string()});

  // Without the capability the loader takes LD_LIBRARY_PATH: every
  // stand-in is loaded and runs.
  const ZdrTest::TCommandResult plain = StartAsAttacker(copy, attacker);
  ASSERT_EQ(Marks(marks), every) << "a stand-in the loader would not run proves nothing; the copy said: "
                                 << plain.Output;
  for (const std::string &library : libraries)
    fs::remove(marks / library);

  const ZdrTest::TCommandResult granted = ZdrTest::RunCommand({"setcap", "cap_net_raw+ep", copy});
  if (granted.Status != 0)
    GTEST_SKIP() << "cannot set a file capability under /tmp: " << granted.Output;
  const ZdrTest::TCommandResult capable = StartAsAttacker(copy, attacker);
  EXPECT_EQ(Marks(marks), std::vector<std::string>{})
      << "the capable prober ran code from the attacker's folder; it said: " << capable.Output;
  // Started wrongly (no pair), it ends as it should, its libraries its own.
  EXPECT_EQ(capable.Status, 2) << capable.Output;
}
