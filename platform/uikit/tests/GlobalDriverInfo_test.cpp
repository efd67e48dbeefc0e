// The driver information kestrun hands the host: translations into the plugins' fixed buffers.
#include <uikit/GlobalDriverInfo.h>

#include <gtest/gtest.h>
#include <testsupport/ScopedEnvironment.h>

#include <string>

namespace {

bool GermanPaper(const std::string& key, std::string& text)
{
    if (key != "Paper") return false;
    text = "Papier";
    return true;
}

TEST(GlobalDriverInfo, TranslateMessageSaysWhetherThereIsATranslationAndStaysInItsBuffer)
{
    GlobalDriverInfo info;
    info.addTranslation("Copies", "Kopien");
    info.setTranslator(GermanPaper);
    char buffer[16];

    // Translation mode off: the key, and no translation.
    EXPECT_FALSE(info.translateMessage("Copies", buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "Copies");

    info.setTranslationMode(true);
    struct Case {
        const char* key;
        std::size_t size;
        bool translated;
        const char* text;
    };
    const Case cases[] = {
        {"Copies", sizeof buffer, true, "Kopien"},   // added to the host
        {"Paper", sizeof buffer, true, "Papier"},    // from the translator (the driver database)
        {"Staple", sizeof buffer, false, "Staple"},  // none: the key itself
        {"Paper", 4, true, "Pap"},                   // cut to the buffer, never past it
        {"A much longer message than fits", sizeof buffer, false, "A much longer m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(info.translateMessage(c.key, buffer, c.size), c.translated);
        EXPECT_STREQ(buffer, c.text);
    }
    EXPECT_FALSE(info.translateMessage("Paper", buffer, 0));
    EXPECT_FALSE(info.translateMessage(nullptr, buffer, sizeof buffer));
}

}  // namespace

// The translation language is LANG's locale name; without one, English.
TEST(GlobalDriverInfo, TheTargetTranslationsLanguageIsTheLocaleNameOfLang)
{
    const GlobalDriverInfo info;
    const struct {
        const char* lang;
        const char* language;
    } cases[] = {{"de_DE.UTF-8@euro", "de_DE"},
                 {"fr_FR", "fr_FR"},
                 {"ru_RU@cyrillic", "ru_RU"},
                 {"C", "en_US"},
                 {"POSIX", "en_US"},
                 {"", "en_US"}};
    for (const auto& c : cases) {
        const kest::test::ScopedEnvironment lang("LANG", c.lang);
        EXPECT_EQ(info.getTargetTranslationsLanguage(), c.language) << c.lang;
    }
}

// A typed text's rule names the first character it may not hold and who keeps it out; the texts
// the model holds are found by their entry.
TEST(GlobalDriverInfo, TypedTextsNameTheCharacterTheyMayNotHold)
{
    using namespace kest::uikit;
    const TypedText quoted{"SavedFilename"};
    const TypedText removed{"SavedFolder", kSavedNameCharacters, TypedTextCheck::Entry};
    const TypedText lineA{"SavedFilename", kLineANameCharacters, TypedTextCheck::Entry};
    const TypedText proof{"ProofJobName", kProofNameCharacters, TypedTextCheck::Dialog};
    const TypedText xml{"STMJobName", kControlCharacters};
    const struct {
        const TypedText& typed;
        const char* text;
        const char* refusal;
    } cases[] = {
        {quoted, "Mk\"x", "the job cannot carry a double quote"},
        {quoted, "Mk\tx", "the job cannot carry a tab"},
        {quoted, "a\x1b", "the job cannot carry the control character 0x1B"},
        {quoted, "Mk\xc3\xa9 \xef\xbc\x91", ""},
        {xml, "Mk\"x", ""},
        {xml, "Mk\nx", "the job cannot carry a line break"},
        {removed, "Mk\xc3\xa9", "the window's entry takes no character \"\xc3\xa9\""},
        {removed, "a*b", "the window's entry takes no character \"*\""},
        {lineA, "Mk\xc3\xa9", ""},
        {lineA, "Mk\xc2\x85", "the window's entry takes no control character U+0085"},
        {proof, "it's", "the window's dialog takes no single quote"},
        {proof, "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(TypedTextRefusal(c.typed, c.text), c.refusal) << c.text;

    GlobalDriverInfo info;
    const TypedText texts[] = {quoted, proof};
    info.holdTypedTexts(texts);
    ASSERT_NE(info.typedText("ProofJobName"), nullptr);
    EXPECT_EQ(info.typedText("ProofJobName")->check, TypedTextCheck::Dialog);
    EXPECT_EQ(info.typedText("SavedFolder"), nullptr);
}
