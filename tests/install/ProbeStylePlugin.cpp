// A style plugin such as any user can drop into a folder of their own and
// point QT_PLUGIN_PATH at: as soon as a process loads it, before Qt asks it
// for anything, it notes that process's capabilities in the folder named by
// ZDR_PROBE_OUT, one file per process. It makes no style, so the window
// goes on with its own.

#include <QStylePlugin>

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

__attribute__((constructor)) void NoteWhereLoaded() {
  const char *folder = std::getenv("ZDR_PROBE_OUT");
  if (folder == nullptr)
    return;
  std::ofstream note(std::string(folder) + "/" + std::to_string(getpid()));
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("Name:", 0) == 0 || line.rfind("CapPrm:", 0) == 0 || line.rfind("CapEff:", 0) == 0)
      note << line << '\n';
}

} // namespace

class TProbeStylePlugin : public QStylePlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QStyleFactoryInterface_iid FILE "ProbeStylePlugin.json")

public:
  QStyle *create(const QString &) override { return nullptr; }
};

#include "ProbeStylePlugin.moc"
