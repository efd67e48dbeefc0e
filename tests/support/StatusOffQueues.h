// A test installation of one older model whose sample queues keep printer status off by their
// ticket and send to a printer that never answers: the queues' text, the staged host and plugin,
// a one-page "a.ps", the recording spooler, and the model's scripts run through the window.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "SilentUdpPeer.h"
#include "SnmpAgent.h"

namespace kest::e2e {

// A queue of the model: its name, its "ui" value ("" writes no "ui" line) and further settings
// of its ticket (<Feature/> elements after printer status).
struct StatusOffQueue {
    std::string name;
    std::string ui;
    std::string settings = "";
};

// The queues' text: each queue of `model` with printer status off in its ticket, all sending
// through the transmit queue "<first queue>-kdw" (spooler "<first queue>-raw") to `address`.
inline std::string StatusOffQueuesText(const std::string& model,
                                       std::initializer_list<StatusOffQueue> queues,
                                       const std::string& address)
{
    const std::string first = queues.begin()->name;
    std::string text;
    for (const StatusOffQueue& queue : queues) {
        text += "[queue " + queue.name + "]\ntransmit = " + first + "-kdw\nlpd = " + first +
                "-raw\nmodel = " + model + "\ntype = 0\n";
        if (!queue.ui.empty()) text += "ui = " + queue.ui + "\n";
        text +=
            "ticket = <ZoltSettings Version=\"1\" Queue=\"true\"><Feature "
            "Keyword=\"BiDiActivation\" Value=\"BiDiDisabled\"/>" +
            queue.settings + "</ZoltSettings>\n\n";
    }
    return text + "[transmit " + first + "-kdw]\ntarget = " + address + "\n";
}

class StatusOffQueues : public OlderWindowTest {
  protected:
    // Installs `model` (its host name `hostName`) with `queues`; call from SetUp.
    void installModel(const std::string& model, const std::string& hostName,
                      std::initializer_list<StatusOffQueue> queues)
    {
        ASSERT_FALSE(installation.root().empty());
        ASSERT_TRUE(nobody.running());
        ASSERT_TRUE(
            InstallOlderPlugin(installation, model, hostName,
                               StatusOffQueuesText(model, queues, nobody.address()).c_str()));
        installation.writeFile("a.ps", "%!PS\nshowpage\n");
        environment = OlderPrinting(installation, queues.begin()->name + "-kdw");
    }

    // Runs `script` on the window of `queue` of `model` (the queues replaced by it alone), printer
    // status on by its ticket and answered by snmpd on loopback from `table` (a printer of
    // version 2 only; two seconds a try, one retry); the transcript.
    std::string runWithStatus(const std::string& model, const std::string& queue,
                              const std::string& table, const std::string& script)
    {
        test::SnmpAgentAccount v2only;
        v2only.v3 = false;
        test::SnmpAgent agent(table, v2only);
        if (!agent.running()) {
            ADD_FAILURE() << "snmpd did not start";
            return {};
        }
        installation.writeQueues(
            "[queue " + queue + "]\ntransmit = " + queue + "-kdw\nlpd = " + queue +
            "-raw\nmodel = " + model +
            "\ntype = 0\nui = yes\nticket = <ZoltSettings Version=\"1\" Queue=\"true\"><Feature "
            "Keyword=\"BiDiActivation\" Value=\"BiDiEnabled\"/></ZoltSettings>\n\n[transmit " +
            queue + "-kdw]\ntarget = " + agent.address() + "\n");
        environment["KEST_SnmpTimeout"] = "2000";
        environment["KEST_SnmpRetries"] = "1";
        return runScript({"-d" + queue, "a.ps"}, script);
    }

    test::SilentUdpPeer nobody;
};

}  // namespace kest::e2e
