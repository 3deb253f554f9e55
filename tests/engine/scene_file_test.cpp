/*
 * Checks how scene files, scene lists and templates are read, and that a bad one is refused with
 * its place and reason. Most tests write a small content folder with ScratchContent, put the file
 * under test in scenes/Bad.json, make an engine on that folder, and either validate the file or
 * load it. The scene Good is there to be running when Bad fails, so a test can see that it
 * survives. The last two tests use the engine tests' own Refs scene to check references between
 * objects and inside template copies.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "tests/engine/engine_fixture.h"

namespace fs = std::filesystem;

namespace engine_test {
namespace {

// A content folder of its own with a good scene and one scene file written by
// the test; it borrows templates and images from the engine tests' content.
class ScratchContent {
public:
  // mkdtemp replaces the six X's in place, so it needs a writable buffer ending in them, and it
  // makes a new folder on each call; tests running side by side do not meet.
  ScratchContent() {
    std::string pattern = (fs::temp_directory_path() / "prickle-scene-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    // Opening an output file does not make missing folders, so these two must exist before Write
    // puts files in them.
    fs::create_directories(dir_ / "scenes");
    fs::create_directories(dir_ / "templates");
    // Bad is listed here but has no file until a test writes one.
    Write("scenes.json", R"({"scenes": [{"name": "Good", "file": "scenes/Good.json"},
                                         {"name": "Bad", "file": "scenes/Bad.json"}]})");
    Write("scenes/Good.json",
          R"({"objects": [{"name": "Keeper", "behaviours": [{"type": "Test.Probe"}]}]})");
  }
  ~ScratchContent() {
    // With an error code, a failed removal is reported there and not thrown out of the destructor.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  void Write(const std::string& file, const std::string& text) {
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is written out before an engine reads it.
    std::ofstream(dir_ / file) << text;
  }
  std::string Dir() const { return dir_.string(); }

private:
  fs::path dir_;
};

// `depth` generations of children under the scene's first object, and the
// JSON path of the object `at` generations down.
std::string NestedChildren(int depth) {
  // Each generation opens an array and an object, and the second loop closes as many. A depth of 1
  // gives {"objects": [{"name": "Root", "children": [{"name": "C"}]}]}.
  std::string text = R"({"objects": [{"name": "Root")";
  for (int i = 0; i < depth; ++i) text += R"(, "children": [{"name": "C")";
  for (int i = 0; i < depth; ++i) text += "}]";
  return text + "}]}";
}
// The root is generation 0, so ChildPath(2) is /objects/0/children/0/children/0.
std::string ChildPath(int at) {
  std::string path = "/objects/0";
  for (int i = 0; i < at; ++i) path += "/children/0";
  return path;
}

// An object with one probe whose fields are the given JSON members.
std::string WithProbe(const std::string& fields) {
  // The members follow a comma, so an empty string would make the JSON invalid.
  return R"({"objects": [{"name": "P", "behaviours": [{"type": "Test.Probe", )" + fields + "}]}]}";
}

TEST(SceneFile, ABrokenFileGivesOneClearErrorAndLoadsNothing) {
  const std::string probeField = "/objects/0/behaviours/0/";
  // Each row is a label, the text of Bad.json and the error expected after the file name. The
  // number -1e39 fits a double but not a float, while 1e400 fits neither. For 2000 generations the
  // JSON limit is met first: the root object is level 3 and each child adds an array and an
  // object, so child 127 opens level 3 + 2 * 127 = 257, one past 256.
  const std::string cases[][3] = {
      {"bad JSON", "{\"objects\": [\n  {\"name\": \"P\",}\n]}",
       "/objects/0: invalid JSON at line 2, column 16: syntax error while parsing object key - "
       "unexpected '}'; "
       "expected string literal"},
      {"number beyond any float", R"({"objects": [{"position": [1, 1e400]}]})",
       "/objects/0/position/1: number out of range (beyond a float)"},
      {"number beyond a float", WithProbe(R"("speed": -1e39)"),
       probeField + "speed: number out of range (beyond a float)"},
      {"whole number beyond an int", WithProbe(R"("number": 3000000000)"),
       probeField + "number: whole number out of range (beyond 2147483647)"},
      {"children nested too deep", NestedChildren(65),
       ChildPath(65) + ": objects nest deeper than 64 levels of children"},
      {"JSON nested too deep", NestedChildren(2000),
       ChildPath(127) + ": arrays and objects nest deeper than 256 levels"},
      {"not a scene", "[1, 2]", "/: a scene is an object with an \"objects\" array"},
      {"unknown type", R"({"objects": [{"behaviours": [{"type": "Test.Nope"}]}]})",
       "/objects/0/behaviours/0/type: unknown behaviour type 'Test.Nope'"},
      {"unknown field", WithProbe(R"("numbr": 3)"),
       probeField + "numbr: unknown field 'numbr' of Test.Probe"},
      {"unknown object key", R"({"objects": [{"nmae": "P"}]})",
       "/objects/0/nmae: unknown key 'nmae' (an object has name, tags, active, position, rotation, "
       "scale, behaviours, children or template)"},
      {"integer given a number", WithProbe(R"("number": 2.5)"),
       probeField + "number: expected an integer, found a number"},
      {"text given an integer", WithProbe(R"("label": 5)"),
       probeField + "label: expected a text, found an integer"},
      {"bool given a text", WithProbe(R"("flag": "yes")"),
       probeField + "flag: expected true or false, found a text"},
      {"vector entry of the wrong kind", WithProbe(R"("numbers": [1, "two"])"),
       probeField + "numbers[1]: expected an integer, found a text"},
      {"short position", R"({"objects": [{"position": [1]}]})",
       "/objects/0/position: expected an array of 2 to 3 numbers, found an array"},
      {"bad colour", WithProbe(R"("tint": "#12345")"),
       probeField + "tint: expected a colour \"#rrggbb\" or \"#rrggbbaa\", found '#12345'"},
      {"bad enum name", WithProbe(R"("mood": "Grumpy")"),
       probeField + "mood: 'Grumpy' is not a Test.Mood (one of: Calm, Angry)"},
      {"unknown record field", WithProbe(R"("pair": {"a": 1, "c": 2})"),
       probeField + "pair/c: unknown field 'c' of Test.Pair"},
      {"dangling reference", WithProbe(R"("target": "Nobody/Here")"),
       probeField + "target: no object at path 'Nobody/Here' in the scene"},
      {"reference without the behaviour",
       R"({"objects": [{"name": "Plain"}, {"behaviours": [{"type": "Test.Probe", "peer": "Plain"}]}]})",
       "/objects/1/behaviours/0/peer: object 'Plain' has no behaviour of the referenced type"},
      {"missing template", R"({"objects": [{"template": "templates/none.json"}]})",
       "/objects/0/template: template 'templates/none.json' does not load: templates/none.json: no "
       "such file in the content folder"},
      {"broken template", R"({"objects": [{"template": "templates/broken.json"}]})",
       "/objects/0/template: template 'templates/broken.json' does not load: "
       "templates/broken.json: "
       "/behaviours/0/number: expected an integer, found a text"},
      {"missing image", WithProbe(R"("image": "images/none.svg")"),
       probeField + "image: missing image: no such file in the content folder: images/none.svg"},
      {"path leaving the content folder", WithProbe(R"("image": "../images/dot.svg")"),
       probeField +
           "image: missing image: file names may not leave the content folder: ../images/dot.svg"},
      {"absolute path", WithProbe(R"("spawnTemplate": "/etc/passwd")"),
       probeField +
           "spawnTemplate: template '/etc/passwd' does not load: /etc/passwd: file names are "
           "relative to the content folder"},
      {"call of an unknown operation",
       R"({"objects": [{"name": "B", "behaviours": [{"type": "PressableButton", "onClick": [{"target": "B", "behaviour": "PressableButton", "op": "Klick"}]}]}]})",
       "/objects/0/behaviours/0/onClick[0]/op: 'PressableButton' has no operation 'Klick' that a "
       "scene can call"},
      {"call with the wrong argument",
       R"({"objects": [{"name": "B", "behaviours": [{"type": "Test.Probe"}, {"type": "PressableButton", "onClick": [{"target": "B", "behaviour": "Test.Probe", "op": "Hit", "arg": "x"}]}]}]})",
       "/objects/0/behaviours/1/onClick[0]: operation 'Hit' takes an integer argument"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    ScratchContent content;
    content.Write("scenes/Bad.json", c[1]);
    // Written for every case, though just the broken template row refers to it.
    content.Write("templates/broken.json",
                  R"({"behaviours": [{"type": "Test.Probe", "number": "x"}]})");
    auto e = MakeEngine(content.Dir());
    // A scene must already be running, or there would be nothing to show that a failed load leaves
    // it alone.
    ASSERT_TRUE(e->LoadSceneNow(e->SceneIndex("Good")));
    const std::size_t objectsBefore = e->LiveObjectCount();
    engine::SceneObject* keeper = e->Find("Keeper");
    // The running scene may have logged its own start; from here on the list must stay empty.
    Events().clear();

    std::string error;
    EXPECT_FALSE(e->LoadSceneNow(e->SceneIndex("Bad"), &error));
    // The error text ends each problem with a line break, while ValidateFile and the log give the
    // same line without one.
    EXPECT_EQ(error, "scenes/Bad.json: " + c[2] + "\n");
    EXPECT_EQ(e->ValidateFile("scenes/Bad.json", false),
              std::vector<std::string>{"scenes/Bad.json: " + c[2]});
    ASSERT_FALSE(e->GetLog().Lines().empty());
    EXPECT_EQ(e->GetLog().Lines().back(), "scenes/Bad.json: " + c[2]);
    // Nothing of the broken scene was made and the scene before it goes on.
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(e->ActiveSceneName(), "Good");
    // The same pointer, not just the same name: the old scene was kept and not loaded again.
    EXPECT_EQ(e->Find("Keeper"), keeper);
    EXPECT_EQ(e->LiveObjectCount(), objectsBefore);
  }
}

TEST(SceneFile, EveryProblemOfAFileIsReported) {
  ScratchContent content;
  content.Write("scenes/Bad.json", WithProbe(R"("number": "one", "speed": "fast", "target": "X")"));
  auto e = MakeEngine(content.Dir());
  // A text for the whole number, a text for the float and a path to no object: reading goes on
  // after the first problem, and the missing target is reported along with the wrong types.
  EXPECT_EQ(e->ValidateFile("scenes/Bad.json", false).size(), 3u);
}

TEST(SceneFile, ASceneListNamingFilesOutsideTheContentFolderIsRefused) {
  ScratchContent content;
  // Takes the place of the list that the constructor wrote.
  content.Write("scenes.json", R"({"scenes": [{"name": "passwd", "file": "../../etc/passwd"}]})");
  auto e = MakeEngine(content.Dir(), false);
  // The refused entry leaves no scene behind.
  EXPECT_EQ(e->SceneCount(), 0);
  ASSERT_FALSE(e->GetLog().Lines().empty());
  EXPECT_EQ(
      e->GetLog().Lines().back(),
      "scenes.json: /scenes/0/file: file names may not leave the content folder: ../../etc/passwd");
}

TEST(SceneFile, ASceneListWithANumberBeyondAFloatIsRefusedWithItsPlace) {
  ScratchContent content;
  // The bad number sits in a key that has no part in naming the scene, yet the sound entry is
  // dropped along with it: the whole list is refused.
  content.Write("scenes.json",
                R"({"scenes": [{"name": "Good", "file": "scenes/Good.json", "x": 1e400}]})");
  auto e = MakeEngine(content.Dir(), false);
  EXPECT_EQ(e->SceneCount(), 0);
  ASSERT_FALSE(e->GetLog().Lines().empty());
  EXPECT_EQ(e->GetLog().Lines().back(),
            "scenes.json: /scenes/0/x: number out of range (beyond a float)");
}

TEST(SceneFile, ObjectsNestUpToTheLimitAndATemplateCopyCountsItsOwnDepth) {
  ScratchContent content;
  // Exactly at the limit, the 64th generation is still accepted.
  content.Write("scenes/Bad.json", NestedChildren(64));
  auto e = MakeEngine(content.Dir());
  EXPECT_TRUE(e->ValidateFile("scenes/Bad.json", false).empty());

  // A template two generations deep, placed 63 generations down.
  content.Write("templates/deep.json", R"({"children": [{"children": [{}]}]})");
  std::string scene = NestedChildren(63);
  // The last "name": "C" belongs to the deepest object, and 11 is the length of that text. The
  // object at generation 63 thus becomes a copy of the template, whose children reach generations
  // 64 and 65.
  scene.replace(scene.rfind(R"("name": "C")"), 11, R"("template": "templates/deep.json")");
  content.Write("scenes/Bad.json", scene);
  auto again = MakeEngine(content.Dir());
  // The error points at the object that places the template, since the template by itself is not
  // too deep.
  EXPECT_EQ(again->ValidateFile("scenes/Bad.json", false),
            std::vector<std::string>{"scenes/Bad.json: " + ChildPath(63) +
                                     "/template: the template's copy here makes objects nest "
                                     "deeper than 64 levels of children"});
}

TEST(SceneFile, AFileWithTooManyObjectsIsRefusedOnce) {
  ScratchContent content;
  // One object here and 20000 from the loop make 20001. Counted from 0, the first one too many is
  // /objects/20000, and the reading reports it once and not again for what follows.
  std::string scene = R"({"objects": [{})";
  for (int i = 0; i < 20000; ++i) scene += ", {}";
  content.Write("scenes/Bad.json", scene + "]}");
  auto e = MakeEngine(content.Dir());
  EXPECT_EQ(e->ValidateFile("scenes/Bad.json", false),
            std::vector<std::string>{
                "scenes/Bad.json: /objects/20000: more than 20000 objects in one file"});
}

TEST(SceneFile, AnObjectCarriesAtMost64BehavioursWithItsTemplatesOwn) {
  // Builds a JSON array of equal entries, with a comma before each one but the first.
  auto behaviours = [](int count, const char* type) {
    std::string list;
    for (int i = 0; i < count; ++i)
      list += std::string(i ? ", " : "") + R"({"type": ")" + type + "\"}";
    return "[" + list + "]";
  };
  ScratchContent content;
  content.Write("scenes/Bad.json",
                R"({"objects": [{"behaviours": )" + behaviours(64, "Sprite") + "}]}");
  auto e = MakeEngine(content.Dir());
  EXPECT_TRUE(e->ValidateFile("scenes/Bad.json", false).empty());

  // The template alone is at the limit, so the one TouchArea the object adds is the 65th. The
  // index in the error is 0 because it counts in the object's own list, without the template's
  // behaviours.
  content.Write("templates/many.json", R"({"behaviours": )" + behaviours(64, "Sprite") + "}");
  content.Write("scenes/Bad.json", R"({"objects": [{"template": "templates/many.json", )"
                                   R"("behaviours": )" +
                                       behaviours(1, "TouchArea") + "}]}");
  auto again = MakeEngine(content.Dir());
  EXPECT_EQ(again->ValidateFile("scenes/Bad.json", false),
            std::vector<std::string>{
                "scenes/Bad.json: /objects/0/behaviours/0: more than 64 behaviours on one object"});
}

TEST(SceneFile, ALinkLeadingOutOfTheContentFolderIsRefusedAndOneInsideIsKept) {
  ScratchContent content;
  std::string pattern = (fs::temp_directory_path() / "prickle-outside-XXXXXX").string();
  const fs::path outside = mkdtemp(pattern.data());
  // The file does exist, so a refusal can only come from where it lies.
  std::ofstream(outside / "secret.svg") << "<svg/>";
  const fs::path dir = content.Dir();
  // Three kinds of link: a folder outside, a file outside, and a file inside the content folder.
  // The last has a picture's name but leads to a scene file, which shows that validation looks at
  // the place of an image and not at what is in it.
  fs::create_symlink(outside, dir / "shared");
  fs::create_symlink(outside / "secret.svg", dir / "leak.svg");
  fs::create_symlink(dir / "scenes" / "Good.json", dir / "alias.svg");
  auto e = MakeEngine(content.Dir());
  const std::string refused =
      "missing image: file names may not leave the content folder (a link leads outside it): ";
  const std::string field = "scenes/Bad.json: /objects/0/behaviours/0/image: ";
  for (const std::string image : {"shared/secret.svg", "leak.svg"}) {
    SCOPED_TRACE(image);
    content.Write("scenes/Bad.json", WithProbe(R"("image": ")" + image + "\""));
    auto fresh = MakeEngine(content.Dir());
    EXPECT_EQ(fresh->ValidateFile("scenes/Bad.json", false),
              std::vector<std::string>{field + refused + image});
  }
  content.Write("scenes/Bad.json", WithProbe(R"("image": "alias.svg")"));
  // This engine was made before Bad.json was written, so the file is read when it is validated.
  EXPECT_TRUE(e->ValidateFile("scenes/Bad.json", false).empty());
  // The outside folder is not ScratchContent's to remove. Its destructor deletes the links
  // themselves and does not follow them.
  fs::remove_all(outside);
}

TEST(SceneFile, FieldsOfEveryKindAreRead) {
  ScratchContent content;
  // The object refers to itself by its path, P. The target is the object, while the same path
  // given for peer leads to the object's Probe. The template and the image come from the engine
  // tests' content.
  content.Write("scenes/Bad.json",
                WithProbe(R"("number": 3, "speed": 1.5, "flag": true, "label": "hi",
      "point": [1, 2], "tint": [0.5, 0.25, 1], "mood": "Angry", "numbers": [4, 5],
      "pair": {"a": 9, "b": "z", "who": "P"}, "target": "P", "peer": "P",
      "spawnTemplate": "templates/pair.json", "image": "images/dot.svg")"));
  auto e = MakeEngine(content.Dir());
  ASSERT_TRUE(e->LoadSceneNow(e->SceneIndex("Bad")));
  engine::SceneObject* p = e->Find("P");
  const Probe& probe = *p->GetBehaviour<Probe>();
  EXPECT_EQ(probe.number, 3);
  EXPECT_FLOAT_EQ(probe.speed, 1.5f);
  EXPECT_TRUE(probe.flag);
  EXPECT_EQ(probe.label, "hi");
  // Two numbers are enough for a point, and z becomes 0; likewise a colour of three numbers gets
  // an alpha of 1.
  EXPECT_EQ(probe.point, (engine::Vec3{1, 2, 0}));
  EXPECT_EQ(probe.tint, (engine::Color{0.5f, 0.25f, 1, 1}));
  EXPECT_EQ(probe.mood, Mood::Angry);
  EXPECT_EQ(probe.numbers, (std::vector<int>{4, 5}));
  EXPECT_EQ(probe.pair.a, 9);
  EXPECT_EQ(probe.pair.who.Get(), p);
  EXPECT_EQ(probe.target.Get(), p);
  EXPECT_EQ(probe.peer.Get(), &probe);
  EXPECT_EQ(probe.spawnTemplate.Path(), "templates/pair.json");
  EXPECT_EQ(probe.image.Path(), "images/dot.svg");
}

TEST(SceneFile, ReferencesBetweenTopLevelObjectsPointAtTheLoadedObjects) {
  auto e = MakeEngine();
  // A and B refer to each other, so whichever is made first names an object that does not exist
  // yet; references can be filled in only once both are there.
  ASSERT_TRUE(e->LoadSceneNow(e->SceneIndex("Refs")));
  engine::SceneObject* a = e->Find("A");
  engine::SceneObject* b = e->Find("B");
  const Probe& pa = *a->GetBehaviour<Probe>();
  const Probe& pb = *b->GetBehaviour<Probe>();
  EXPECT_EQ(pa.target.Get(), e->FindByPath("B/BChild"));
  EXPECT_EQ(pa.peer.Get(), &pb);
  EXPECT_EQ(pa.pair.who.Get(), b);
  EXPECT_EQ(pb.target.Get(), a);
  EXPECT_EQ(pb.peer.Get(), &pa);
  EXPECT_TRUE(pb.peer->IsCreated());
}

TEST(Templates, ACopyHasItsOwnBehavioursAndItsReferencesPointIntoIt) {
  auto e = MakeEngine();
  ASSERT_TRUE(e->LoadSceneNow(e->SceneIndex("Refs")));
  // One copy placed by the scene file, two more made during play.
  std::vector<engine::SceneObject*> copies{e->Find("Instance")};
  // Taken from A's probe, so the copies made in play come from a template that a scene file named.
  const engine::Template pair = e->Find("A")->GetBehaviour<Probe>()->spawnTemplate;
  ASSERT_TRUE(pair.IsSet());
  copies.push_back(e->MakeFromTemplate(pair, {3, 4, 0}, 90));
  copies.push_back(e->MakeFromTemplate(pair, {-1, 0, 0}, 0, e->Find("B")));
  for (engine::SceneObject* c : copies) {
    ASSERT_NE(c, nullptr);
    engine::SceneObject* inner = c->FindChild("Inner");
    ASSERT_NE(inner, nullptr);
    const Probe& root = *c->GetBehaviour<Probe>();
    const Probe& innerProbe = *inner->GetBehaviour<Probe>();
    EXPECT_EQ(root.number, 7);
    // An alpha of 128/255 is what the last pair of a colour such as #rrggbb80 gives.
    EXPECT_EQ(root.tint, (engine::Color{1, 0, 0, 128.0f / 255}));
    // Each reference must lead to this copy's own objects. If it led to the template or to an
    // earlier copy, these checks would fail for the second or third copy even where the values are
    // right.
    EXPECT_EQ(root.target.Get(), inner);
    EXPECT_EQ(root.peer.Get(), &innerProbe);
    EXPECT_EQ(innerProbe.target.Get(), c);
    EXPECT_EQ(innerProbe.peer.Get(), &root);
    EXPECT_EQ(innerProbe.pair.who.Get(), c);
    EXPECT_EQ(c->GetBehaviour<engine::Sprite>()->image.Path(), "images/dot.svg");
    EXPECT_TRUE(root.IsCreated());
  }
  // This copy has no parent, so its position is the one that was asked for.
  EXPECT_EQ(copies[1]->Position(), (engine::Vec3{3, 4, 0}));
  EXPECT_FLOAT_EQ(copies[1]->Rotation(), 90);
  EXPECT_EQ(copies[2]->Parent(), e->Find("B"));
  EXPECT_NE(copies[1]->GetBehaviour<Probe>(), copies[2]->GetBehaviour<Probe>());
}

}  // namespace
}  // namespace engine_test
