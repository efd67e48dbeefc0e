// The print road host of the Opalis K6's tests with a variant's profile (the model's descriptor
// file compiled beside the line's code) and a fax session with one recipient on demand.
#pragma once

#include <olderplugin/JobTypeDialogs.h>
#include <olderplugin/LanFax.h>
#include <olderplugin/LanFaxDialogs.h>
#include <olderplugin/PageSetup.h>
#include <olderplugin/PjlCommentTicket.h>
#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SecondLine.h>
#include <olderplugin/SourceConversion.h>
#include <olderplugin/VariantPrintRoad.h>

#include "K6PrintRoadFixture.h"
#include "OlderTestModels.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

extern "C" void BookletDialogOK();

class VariantPrintRoad : public K6PrintRoad {
  protected:
    void useProfile(const SecondLineProfile& profile)
    {
        // The names go back to the program's first model before they go to this one.
        documents.reset();
        documents = std::make_unique<ScopedModelDocuments>(profile.common);
        older::secondline::UseProfile(profile);
        dialect = profile.variant->ticket;
    }
    void TearDown() override
    {
        if (pFaxSession != nullptr) {
            pFaxSession->removeAllFaxRecipients(1);
            delete pFaxSession;
            pFaxSession = nullptr;
            older::ReleasePhonebooks();
            older::FaxViewObjects() = {};
        }
        older::secondline::UseProfile(SecondLineProfile{});
        K6PrintRoad::TearDown();
    }
    // The fax session, with the recipient Ann at 55-1 when asked.
    void startFax(bool withRecipient)
    {
        std::filesystem::create_directory(root / "db");
        ASSERT_TRUE(InitializeFaxComponent());
        if (!withRecipient) return;
        auto* ann = new Solent5FaxRecipient;
        ann->setRecipientType(1);
        ann->setRecipientData("RecipientName", "Ann");
        ann->setRecipientData("RecipientFaxNumber", "55-1");
        pFaxSession->addFaxRecipient(ann, false);
    }
    // The ticket of a job record as the model's dialect builds it, closed.
    std::string ticket(const older::PjlCommentJob& job)
    {
        older::PjlCommentTicket built;
        EXPECT_EQ(older::BuildPjlCommentTicket(*dialect, job, built),
                  older::PjlCommentRefusal::None);
        return built.head + built.options + older::kPjlCommentTicketEnd;
    }

    // The Print button checks a fax job's recipients by its job type: none prints nothing and
    // opens the fax window.
    void expectPrintButtonOpensTheFaxWindowWithoutRecipients()
    {
        info.setDriverMode(1);
        print("job.ps");
        startFax(false);
        choose("JobType", "Fax");
        PrintButtonInvocation();
        EXPECT_EQ(printed(), "");
        EXPECT_TRUE(shown("Lan Fax Window"));
    }
    // The saved job type by the device's disk: no room, the message alone; little room, the
    // dialog with the print file's name, then the warning; not read (99), the dialog alone.
    void expectSavedJobDialogByTheDevicesDisk()
    {
        info.setDriverMode(1);
        bind("JobTypeSetCallback", JobTypeSetCallback);
        print("job.ps");
        const char* const noRoom =
            "There is not enough room on the device disk to save jobs at this time.";
        const char* const little =
            "There may not be enough room on the device disk to save jobs at this time.";
        const struct {
            int room;
            bool opens;
            std::vector<std::pair<int, std::string>> popups;
        } cases[] = {{0, false, {{4, noRoom}}}, {2, true, {{2, little}}}, {99, true, {}}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.room);
            closePopups();
            director.widget("SavedJobType Dialog")->visible = false;
            type("SavedFilename", "");
            savedJobDiskRoom = c.room;
            choose("JobType", "Normal");
            choose("JobType", "Saved");
            EXPECT_EQ(shown("SavedJobType Dialog"), c.opens);
            EXPECT_EQ(text("SavedFilename"), c.opens ? "job.ps" : "");
            EXPECT_EQ(OpenPopups(), c.popups);
        }
        savedJobDiskRoom = 99;
    }
    // The a2ps medium of each size; none for the size `unknown`, which falls back to "Letter".
    static void expectA2psMedia(std::initializer_list<std::tuple<int, int, const char*>> media,
                                std::pair<int, int> unknown)
    {
        std::string medium;
        for (const auto& [width, height, name] : media) {
            EXPECT_TRUE(older::DetermineA2PSMediaSize(medium, width, height)) << name;
            EXPECT_EQ(medium, name);
        }
        EXPECT_FALSE(older::DetermineA2PSMediaSize(medium, unknown.first, unknown.second));
        EXPECT_EQ(medium, "Letter");
    }
    // The sheet of each paper index of the page setup: {index, width, height} in points.
    static void expectSheetSizes(const older::PageSetupProfile& setup,
                                 std::initializer_list<std::tuple<int, int, int>> sheets)
    {
        for (const auto& [index, width, height] : sheets) {
            int w = 0;
            int h = 0;
            older::GetPaperSizeByPoints(setup, index, w, h);
            EXPECT_EQ(std::pair(w, h), std::pair(width, height)) << index;
        }
    }
    // A PDF goes to the printer as it is, followed only by `end` (the model's end of job, if any).
    void expectPdfAlone(const std::string& end = {})
    {
        const std::string pdf("%PDF-1.4\n\0\xff%%EOF\n", 15);
        write("doc.pdf", pdf);
        print("doc.pdf");
        ASSERT_EQ(older::secondline::RunPrintRoad(0), older::secondline::PrintOutcome::Printed);
        EXPECT_EQ(printed(), pdf + end);
    }

    // Both booklet openers with finisher 2 (no booklet maker) and 3 (one): the maker's block at
    // the height of the options and of the creation dialog; OK hides it.
    void expectBookletOpeners(int optionsWithout, int optionsWith, int creationWithout,
                              int creationWith)
    {
        const struct {
            void (*opener)();
            int finisher;
            int height;
        } cases[] = {
            {InvokeBookletOptionsDialog, 2, optionsWithout},
            {InvokeBookletOptionsDialog, 3, optionsWith},
            {InvokeBookletCreationDialog, 2, creationWithout},
            {InvokeBookletCreationDialog, 3, creationWith},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.finisher) + " " + std::to_string(c.height));
            ASSERT_TRUE(SetFeatureWithIndex("InstOptFinisher", c.finisher, 4, 0));
            c.opener();
            EXPECT_EQ(shown("FinisherFixed"), c.finisher == 3);
            EXPECT_EQ(director.widget("BookletOptionsDialog")->height, c.height);
            EXPECT_TRUE(shown("BookletOptionsDialog"));
            BookletDialogOK();
            EXPECT_FALSE(shown("BookletOptionsDialog"));
        }
    }
    // The four margins' values.
    static void setMargins(float value)
    {
        for (const char* margin : kMargins)
            SetWidgetPropertyByName(margin, "Value", nullptr, 0, 0, value);
    }
    static void expectMargins(float value)
    {
        for (const char* margin : kMargins) {
            float read = 0.0f;
            GetWidgetPropertyByName(margin, "Value", nullptr, 0, &read, nullptr, nullptr);
            EXPECT_FLOAT_EQ(read, value) << margin;
        }
    }

    static constexpr const char* kMargins[] = {"TopMargin", "BottomMargin", "LeftMargin",
                                               "RightMargin"};
    const older::PjlCommentDialect* dialect = nullptr;
    // The model's documents under the names its plugin exports them by.
    std::unique_ptr<ScopedModelDocuments> documents;
};

// The print road with one model's profile from the start.
template <const SecondLineProfile& Model>
class ModelPrintRoad : public VariantPrintRoad {
  protected:
    using PjlCommentJob = older::PjlCommentJob;
    using PrintOutcome = older::secondline::PrintOutcome;
    static PrintOutcome RunPrintRoad(int jobType)
    {
        return older::secondline::RunPrintRoad(jobType);
    }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(K6PrintRoad::SetUp());
        useProfile(Model);
    }
};
