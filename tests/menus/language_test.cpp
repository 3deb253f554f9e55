/*
 * Checks how the game picks its language and how labels follow it. The Language behaviour stores a
 * code such as "En" or "Ru" on its first frame, and TranslationInscription reads that stored code
 * to replace its label's text. The store is the only link between the two, so the choice has to be
 * made before the labels of the same scene start. The cases set fields on hand-made objects and
 * then run one frame.
 */
#include "menus/language.h"

#include <string>
#include <vector>

#include "engine/components.h"
#include "engine/testing.h"
#include "menus/translation_inscription.h"
#include "tests/menus/menu_fixture.h"

namespace menus_test {
namespace {

using engine::SystemLanguage;

TEST(Language, ChoosesOnceFromTheDeviceAndTheDesignersFlags) {
  struct Case {
    SystemLanguage device;
    bool uk, ger, kor, forceRu, forceEn;
    const char* stored;  // nullptr: first run
    const char* lang;
    // The log names what was picked from the device, before a force flag has its say. A device of
    // Other with forceRu therefore logs "En" but stores "Ru", and with a language already stored
    // nothing is logged.
    std::vector<std::string> log;
  };
  // Russian needs no flag, but Ukrainian, German and Korean count only when their own flag is set,
  // and otherwise become "En". A stored language wins over the device: Korean with "Ger" stored
  // stays "Ger". The force flags win even over a stored language, and with both set the result is
  // "En".
  const Case cases[] = {
      {SystemLanguage::Russian, false, false, false, false, false, nullptr, "Ru", {"Ru"}},
      {SystemLanguage::Russian, true, true, true, false, false, nullptr, "Ru", {"Ru"}},
      {SystemLanguage::Ukrainian, false, true, true, false, false, nullptr, "En", {"En"}},
      {SystemLanguage::Ukrainian, true, false, false, false, false, nullptr, "Uk", {"Uk"}},
      {SystemLanguage::German, false, true, false, false, false, nullptr, "Ger", {"Ger"}},
      {SystemLanguage::German, true, false, true, false, false, nullptr, "En", {"En"}},
      {SystemLanguage::Korean, false, false, true, false, false, nullptr, "Kor", {"Kor"}},
      {SystemLanguage::Korean, true, true, false, false, false, nullptr, "En", {"En"}},
      {SystemLanguage::Other, true, true, true, false, false, nullptr, "En", {"En"}},
      {SystemLanguage::Korean, false, false, true, false, false, "Ger", "Ger", {}},
      {SystemLanguage::Other, false, false, false, true, false, nullptr, "Ru", {"En"}},
      {SystemLanguage::Russian, false, false, false, true, true, nullptr, "En", {"Ru"}},
      {SystemLanguage::Other, false, false, false, true, false, "Kor", "Ru", {}},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(row++);
    World w(c.device);
    // Stored before the frame runs, so the chooser finds it as it would on a later start of the
    // game.
    if (c.stored) w.Saved().SetLang(c.stored);
    auto* chooser =
        engine::testing::CreateObject(w.E(), "Language")->AddBehaviour<Match3::Language>();
    chooser->uk = c.uk;
    chooser->ger = c.ger;
    chooser->kor = c.kor;
    chooser->langEqualisRu = c.forceRu;
    chooser->langEqualisEn = c.forceEn;
    w.Frame();
    EXPECT_EQ(w.Saved().Lang(), c.lang);
    // The whole log is compared, so one extra line of any kind fails the row.
    EXPECT_EQ(w.E().GetLog().Lines(), c.log);
  }
}

// A label that started first would find no stored language and keep the text it has in the scene,
// so the translated title proves the order.
TEST(Language, IsChosenBeforeTheLabelsOfItsScene) {
  World w(SystemLanguage::Russian);
  ASSERT_TRUE(w.Load("Labels"));
  EXPECT_EQ(w.Get<engine::TextLabel>("Title")->text, "Поляна");
}

TEST(TranslationInscription, ShowsTheTextOfTheStoredLanguage) {
  struct Case {
    const char* lang;  // nullptr: no key
    bool chapter2;
    const char* text;
  };
  // The chapter flag picks the second set of texts. Codes must match exactly: "en" in lower case
  // is as unknown as "Fr", and an unknown or absent code leaves the label alone whatever the flag
  // says.
  const Case cases[] = {{"En", false, "en"},    {"En", true, "en2"},       {"Ru", false, "ru"},
                        {"Ru", true, "ru2"},    {"Uk", false, "uk"},       {"Uk", true, "uk2"},
                        {"Ger", false, "ger"},  {"Ger", true, "ger2"},     {"Kor", false, "kor"},
                        {"Kor", true, "kor2"},  {nullptr, false, "scene"}, {nullptr, true, "scene"},
                        {"Fr", false, "scene"}, {"en", true, "scene"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lang ? c.lang : "(absent)") + (c.chapter2 ? " chapter 2" : ""));
    World w;
    if (c.lang) w.Saved().SetLang(c.lang);
    engine::SceneObject* o = engine::testing::CreateObject(w.E(), "Label");
    // This text matches none of the translations, so finding it after the frame means the label
    // was not touched.
    o->AddBehaviour<engine::TextLabel>()->text = "scene";
    auto* t = o->AddBehaviour<Match3::TranslationInscription>();
    t->inscriptionIn = "en";
    t->inscriptionRu = "ru";
    t->inscriptionUk = "uk";
    t->inscriptionGer = "ger";
    t->inscriptionKor = "kor";
    t->inscriptionIn2 = "en2";
    t->inscriptionRu2 = "ru2";
    t->inscriptionUk2 = "uk2";
    t->inscriptionGer2 = "ger2";
    t->inscriptionKor2 = "kor2";
    t->chapter2dialog = c.chapter2;
    w.Frame();
    EXPECT_EQ(o->GetBehaviour<engine::TextLabel>()->text, c.text);
  }
}

}  // namespace
}  // namespace menus_test
