// The host of a second-line model's special pages tests over its own documents: the model's
// profile and dialog lists in use, an empty list, the paper menus' callbacks of covers, inserts
// and exceptions bound as the plugin binds them.
#pragma once

#include <olderplugin/DialogLists.h>
#include <olderplugin/SecondLine.h>
#include <olderplugin/SpecialPages.h>

#include <gtest/gtest.h>

#include <uikit/Host.h>
#include "OlderHostFixture.h"
#include "OlderTestModels.h"
#include "SpecialPagesTestSupport.h"

#include <memory>
#include <string>

class SecondLineSpecialPagesFixture : public OlderHostFixture {
  protected:
    void installModel(const SecondLineProfile& model)
    {
        documents = std::make_unique<ScopedModelDocuments>(model.common);
        ASSERT_NO_FATAL_FAILURE(install(*model.common.mainGui, *model.common.printDriver));
        older::secondline::UseProfile(model);
        older::UseDialogLists(model.common.dialogLists);
        older::SPDialogState() = older::SpecialPagesDialogState{};
        pSPObjList = new SpecialPagesObjectList;
        bind("CFMediaSelectionCB", CFMediaSelectionCB);
        bind("InsertMediaSelectionCB", InsertMediaSelectionCB);
        bind("ExceptionMediaSelectionCB", ExceptionMediaSelectionCB);
    }
    void TearDown() override
    {
        SpecialPagesReset();
        OlderHostFixture::TearDown();
        documents.reset();
    }
    // The option of the feature whose keyword is given, chosen.
    void chooseKeyword(const char* feature, const std::string& keyword)
    {
        const QelFeature* found = features.find(feature);
        ASSERT_NE(found, nullptr) << feature;
        const int at = found->optionIndex(keyword.c_str());
        ASSERT_GE(at, 0) << keyword;
        ASSERT_TRUE(SetFeatureWithIndex(feature, at, 4, 0)) << feature << " " << keyword;
    }

    std::unique_ptr<ScopedModelDocuments> documents;
};
