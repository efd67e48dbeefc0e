// Shared by the variants' window tests: the model's profile and documents installed in a host of
// the test's own, popups closed between cases, and the status displays over a status session to
// the real snmpd with a consumable list of the test's.
#pragma once

#include <olderplugin/SecondLine.h>

#include <olderplugin/DialogLists.h>
#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/VariantDialogs.h>
#include <olderplugin/VariantStatusWindow.h>

#include <gtest/gtest.h>

#include <testsupport/ScopedEnvironment.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/JobTypeFeature.h>
#include "OlderHostFixture.h"
#include "OlderTestModels.h"
#include "PrinterStatusFixture.h"
#include "SnmpAgent.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

using Popups = std::vector<std::pair<int, std::string>>;

// The one level picture of a consumable's widget name that shows ("" for none, "several" for
// more).
inline std::string ShownLevelPicture(ComponentDirector& director, const std::string& widget)
{
    std::string found;
    for (const char* band : {"Unknown", "Empty", "1-24", "25-49", "50-74", "75-99", "Full"}) {
        if (!director.widget((widget + band).c_str())->visible) continue;
        found = found.empty() ? band : "several";
    }
    return found;
}

class VariantWindow : public OlderHostFixture {
  protected:
    void installModel(const SecondLineProfile& profile)
    {
        // The names go back to the program's first model before they go to this one.
        documents.reset();
        documents = std::make_unique<ScopedModelDocuments>(profile.common);
        ASSERT_NO_FATAL_FAILURE(install(*profile.common.mainGui, *profile.common.printDriver));
        older::secondline::UseProfile(profile);
        older::UseDialogLists(profile.common.dialogLists);
        jobTypeFeature = &jobType;
        info.setDriverMode(1);
        older::secondline::finishingPictureState = 0;
        bind("BMStaplingCB", BMStaplingCB);
        closePopups();
    }
    void TearDown() override
    {
        closePopups();
        ForgetPrinterStatusState();
        jobTypeFeature = nullptr;
        savedJobDiskRoom = 99;
        OlderHostFixture::TearDown();
    }
    std::string value(const char* entry)
    {
        char text[128] = {};
        GetWidgetPropertyByName(entry, "Value", text, sizeof text, nullptr, nullptr, nullptr);
        return text;
    }
    bool sensitive(const char* widget) { return director.widget(widget)->sensitive; }
    void setGroup(const char* group, int index)
    {
        SetWidgetPropertyByName(group, "value", nullptr, index, 0, 0.0f);
    }

    // The status displays of the model: the test's window (supplies list, toner and tray status,
    // the level pictures of `widgets`) and a session over the agent's sections; `list` becomes
    // the consumable list.
    void openStatus(const SecondLineProfile& profile, const kest::test::SnmpAgent& agent,
                    const std::vector<BiDiConsumableInfo>& list,
                    const std::vector<std::string>& widgets, int sectionRows = 7)
    {
        install(nullptr, nullptr);
        older::secondline::UseProfile(profile);
        director.registerResource("BiDiSession", &session);
        const std::string gui = StatusGui(widgets, sectionRows);
        ASSERT_TRUE(director.parseXMLBuffer(gui.c_str()));
        pBiDi = &session;
        ASSERT_TRUE(older::OpenStatusSession(agent.address().c_str()));
        pBiDiConsumableList = new std::vector<BiDiConsumableInfo*>;
        for (const BiDiConsumableInfo& entry : list) {
            pBiDiConsumableList->push_back(new BiDiConsumableInfo(entry));
        }
    }
    // The printer's answers anew (after the agent's table changed).
    void reread() { ASSERT_TRUE(pBiDi->updateBiDiInformation(nullptr)); }
    const std::vector<std::vector<std::string>>& rows()
    {
        return director.widget("SuppliesList")->rows;
    }
    std::string tooltip(const char* widget) { return director.widget(widget)->tooltip; }
    std::string picture(const std::string& widget) { return ShownLevelPicture(director, widget); }
    void showAll(const std::string& widget)
    {
        for (const char* band : {"Unknown", "Empty", "1-24", "25-49", "50-74", "75-99", "Full"}) {
            older::ShowWidget((widget + band).c_str(), true);
        }
    }

  public:
    // Objects of the printer: supplies and trays from 1 (below the Printer MIB's arcs;
    // the media size at an arc of the fixture's own choosing).
    static std::string Oid(const char* section, int row)
    {
        const std::string n = std::to_string(row + 1);
        const std::string s = section;
        if (s == "prtMarkerSuppliesDescription") return "1.3.6.1.2.1.43.11.1.1.6.1." + n;
        if (s == "prtMarkerSuppliesLevel") return "1.3.6.1.2.1.43.11.1.1.9.1." + n;
        if (s == "prtInputName") return "1.3.6.1.2.1.43.8.2.1.13.1." + n;
        if (s == "prtInputCurrentLevel") return "1.3.6.1.2.1.43.8.2.1.10.1." + n;
        if (s == "prtInputMediaName") return "1.3.6.1.2.1.43.8.2.1.21.1." + n;
        return "1.3.6.1.2.1.43.8.2.1.12.1." + n;  // prtInputMediaSize
    }
    static std::string Supply(int row, const std::string& name, const std::string& level)
    {
        std::string table = Oid("prtMarkerSuppliesDescription", row) + " string " + name + "\n";
        if (!level.empty())
            table += Oid("prtMarkerSuppliesLevel", row) + " integer " + level + "\n";
        return table;
    }
    static std::string Tray(int row, const std::string& level, const std::string& size,
                            const std::string& media)
    {
        std::string table = Oid("prtInputName", row) + " string Tray " + std::to_string(row + 1) +
                            "\n" + Oid("prtInputCurrentLevel", row) + " integer " + level + "\n";
        if (!size.empty()) table += Oid("prtInputMediaSize", row) + " string " + size + "\n";
        if (!media.empty()) table += Oid("prtInputMediaName", row) + " string " + media + "\n";
        return table;
    }

  protected:
    static std::string StatusGui(const std::vector<std::string>& widgets, int sectionRows = 7)
    {
        std::string gui = R"(<XmlGuiDefinition Version="0.1"><WindowFrame Name="Status" Title="S">
 <FixedContainer Name="Fixed"><MVCListBox Name="SuppliesList" ListColumnTypes=",String,Picture,String,String,"/>
 <EventBoxContainer Name="TonerStatus"/><EventBoxContainer Name="TrayStatus"/>)";
        for (const std::string& widget : widgets) {
            for (const char* band :
                 {"Unknown", "Empty", "1-24", "25-49", "50-74", "75-99", "Full"}) {
                gui += "<Picture Name=\"" + widget + band + "\" Visibility=\"false\"/>";
            }
        }
        gui += "</FixedContainer></WindowFrame>";
        for (const char* section :
             {"prtMarkerSuppliesDescription", "prtMarkerSuppliesLevel", "prtInputName",
              "prtInputCurrentLevel", "prtInputMediaName", "prtInputMediaSize"}) {
            for (int row = 0; row < sectionRows; ++row) {
                gui += std::string("<AddBiDiOID BiDiSection=\"") + section + "\" OIDValue=\"" +
                       Oid(section, row) + "\"/>";
            }
        }
        return gui + "</XmlGuiDefinition>";
    }

    JobTypeFeature jobType;
    SnmpSession session;
    kest::test::ScopedEnvironment timeout{"KEST_SnmpTimeout", "2000"};
    // The model's documents under the names its plugin exports them by.
    std::unique_ptr<ScopedModelDocuments> documents;
};
