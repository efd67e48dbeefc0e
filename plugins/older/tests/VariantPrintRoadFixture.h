// The print road host of the Opalis K6's tests with a variant's profile (the model's descriptor
// file compiled beside the line's code) and a fax session with one recipient on demand.
#pragma once

#include <olderplugin/LanFax.h>
#include <olderplugin/LanFaxDialogs.h>
#include <olderplugin/PjlCommentTicket.h>
#include <olderplugin/SecondLine.h>
#include <olderplugin/VariantPrintRoad.h>

#include "K6PrintRoadFixture.h"

#include <filesystem>
#include <string>

class VariantPrintRoad : public K6PrintRoad {
  protected:
    void useProfile(const SecondLineProfile& profile)
    {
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

    const older::PjlCommentDialect* dialect = nullptr;
};
