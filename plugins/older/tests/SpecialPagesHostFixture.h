// The host of a special pages test over one model's documents: its profile active, an empty list
// and the dialogs as a new process finds them; everything the test leaves behind goes again.
#pragma once

#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/SpecialPages.h>

#include <gtest/gtest.h>

#include <uikit/Host.h>
#include "OlderHostFixture.h"
#include "SpecialPagesTestSupport.h"

class SpecialPagesHostFixture : public OlderHostFixture {
  protected:
    void installWithList(const char* gui, const char* printDriver, const OlderModelProfile* profile)
    {
        ASSERT_NO_FATAL_FAILURE(install(gui, printDriver));
        older::SetActiveProfile(profile);
        older::SPDialogState() = older::SpecialPagesDialogState{};
        pSPObjList = new SpecialPagesObjectList;
    }
    void TearDown() override
    {
        SpecialPagesReset();
        older::SetActiveProfile(nullptr);
        OlderHostFixture::TearDown();
    }
    void choose(const char* feature, int index)
    {
        ASSERT_TRUE(SetFeatureWithIndex(feature, index, 4, 0)) << feature;
    }
};
