// The printer's SNMP values as the older model turns them into its status: the input is the
// printer's object table, one "OID TYPE VALUE" line per object (TYPE "integer" or "string", as the
// tests' agent serves them). A printer of that table is set up as the model's status session,
// then the set-up, a refresh and the status window read it: the trays and their media, the
// consumables and their pictures, the alerts, the job storage room, the directory the printer
// names for the LAN fax window and its settings.
#include <olderplugin/FirstLine.h>
#include <olderplugin/LanFaxDialogs.h>
#include <olderplugin/SharedRoutines.h>

#include <uikit/BaseBiDiSession.h>
#include <uikit/Host.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "OlderHost.h"

extern "C" bool InitializeProductPlugin(GlobalDriverInfo* info);

namespace {

using Arcs = std::vector<unsigned long>;

bool ParseArcs(const std::string& text, Arcs& arcs)
{
    arcs.clear();
    std::istringstream in(!text.empty() && text.front() == '.' ? text.substr(1) : text);
    for (std::string arc; std::getline(in, arc, '.');) {
        if (arc.empty() || arc.size() > 10 ||
            arc.find_first_not_of("0123456789") != std::string::npos || arcs.size() == 128)
            return false;
        arcs.push_back(std::stoul(arc));
    }
    return arcs.size() >= 2;
}

std::string Dotted(const Arcs& arcs)
{
    std::string text;
    for (const unsigned long arc : arcs) text += (text.empty() ? "" : ".") + std::to_string(arc);
    return text;
}

// A printer that answers from its table as the host's session would: gets by OID, get-nexts by
// the next OID, a text cut at its first NUL and none kept past the longest a printer may send.
class TablePrinter : public BaseBiDiSession {
  public:
    void load(const std::string& table)
    {
        objects_.clear();
        std::istringstream lines(table);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string oid, type;
            words >> oid >> type;
            Arcs arcs;
            if (!ParseArcs(oid, arcs)) continue;
            std::string rest;
            std::getline(words, rest);
            if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
            if (type == "integer") {
                objects_[arcs] = Value{false, std::strtol(rest.c_str(), nullptr, 10), {}, {}};
            } else if (type == "string") {
                rest.resize(std::strlen(rest.c_str()));
                if (rest.size() <= kMaxText) objects_[arcs] = Value{true, 0, rest, rest};
            }
        }
    }

  protected:
    bool open(const std::string&, const std::string&, int) override { return true; }
    bool request(int pduType, const std::vector<std::string>& oids,
                 std::vector<Answer>& answers) override
    {
        answers.clear();
        credentialsRefused_ = false;
        for (const std::string& oid : oids) {
            Arcs arcs;
            if (!ParseArcs(oid, arcs)) return false;
            Answer answer{Dotted(arcs), {}};
            const auto found =
                pduType == kGetNext ? objects_.upper_bound(arcs) : objects_.find(arcs);
            if (found != objects_.end()) {
                answer.oid = Dotted(found->first);
                answer.value = found->second;
            }
            answers.push_back(std::move(answer));
        }
        return true;
    }

  private:
    std::map<Arcs, Value> objects_;
};

TablePrinter* gPrinter = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kest::fuzz::StartQuietLogger();
    GlobalDriverInfo& info = kest::fuzz::InstallOlderHost(nullptr, nullptr);
    gPrinter = new TablePrinter;
    info.setDriverMode(1);
    info.setModelName("Corvane Opalis Pro K2A");
    info.setTargetAddress("127.0.0.1");
    pDriverDirector->registerResource("BiDiSession", gPrinter);
    pDriverDirector->presetWidgetText("BiDiIPAddress", "127.0.0.1");
    // Start-up with a printer that has no objects: status stays off until an input's set-up.
    if (!InitializeProductPlugin(&info)) std::abort();
    // The printer's address the start-up keeps for the process.
    std::atexit(
        [] { delete[] static_cast<char*>(pDriverDirector->fetchResource("PrinterIPAddress")); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    gPrinter->load(std::string(kest::fuzz::AsText(data, size)));
    // What an earlier printer left: its media and consumables (the lists grow over set-ups).
    if (pBiDiMediaList != nullptr) {
        for (BiDiMediaEntry* entry : *pBiDiMediaList) delete entry;
        pBiDiMediaList->clear();
    }
    if (pBiDiConsumableList != nullptr) {
        for (BiDiConsumableInfo* entry : *pBiDiConsumableList) delete entry;
        pBiDiConsumableList->clear();
    }
    older::InitializeBiDi(true);
    if (pBiDi == nullptr || !M5InitializeBiDiStatus()) return 0;
    M5RefreshBiDiInfo();
    older::UpdateOffTabConsumableStatus();
    M5InvokeBiDiStatus();
    M5CloseBiDiStatusWindow();
    std::string server, searchRoot;
    older::LDAPServerFromPrinter(server, searchRoot);
    LDAPMoreInfoCB();
    return 0;
}
