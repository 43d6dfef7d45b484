/*
 * Gives content tests the types, files and world they share. The ContentTest constructor registers
 * the component types, a test writes JSON through the folder, and open() builds a JsonContent over
 * that directory and hands it to the world. Scene fields then land in Everything, and calls made
 * by its events can land in Receiver, where a test reads them back.
 */
#pragma once
// Test components with a field of every kind, and a fixture that writes content
// files into a folder of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/Events.hpp"
#include "engine/Physics.hpp"
#include "engine/World.hpp"
#include "engine/content/JsonContent.hpp"

namespace zandori::testing {

enum class Mode { Idle, Drive, Drift };

}  // namespace zandori::testing

// Names belong to numbers by position, so the order must match the enumerators: 0 is "Idle" and 2
// is "Drift". The testing namespace is closed around this because a specialization has to be
// declared in a namespace that encloses its template, and it must come before the first use for
// Mode.
template <>
struct zandori::EnumNames<zandori::testing::Mode> {
    static constexpr std::array names{"Idle", "Drive", "Drift"};
};

namespace zandori::testing {

// A record nested in lists, both in Everything and in Tuning. Its reference lets tests cover
// object paths inside list elements.
struct Entry {
    int32_t count = 0;
    std::string label;
    Ref<GameObject> object;
    static void reflect(RecordReflect<Entry>& r) {
        r.field("count", &Entry::count).field("label", &Entry::label).field("object", &Entry::object);
    }
};

// The reflected names are the keys in the tests' scenes and appear in expected messages, so
// renaming one breaks both.
struct Everything : Component {
    bool flag = false;
    int32_t count = 7;  // a constructed value an unlisted field keeps
    float speed = 0;
    double precise = 0;
    std::string label;
    Vec2 v2{0};
    Vec3 v3{0};
    Vec4 v4{0};
    Color color;
    Quat turn{1, 0, 0, 0};
    Mode mode = Mode::Idle;
    Ref<GameObject> object;
    Ref<Transform> where;
    Ref<Rigidbody> body;
    Ref<Collider> collider;
    Material* paint = nullptr;
    // This event carries no value, so "$value" as a call's argument is refused here, while the two
    // events below pass a float and a bool.
    InspectorEvent onDone;
    ValueEvent<float> onSlide;
    ValueEvent<bool> onToggle;
    std::vector<int32_t> numbers;
    std::vector<Entry> entries;

    static void reflect(Reflect<Everything>& r) {
        r.field("flag", &Everything::flag)
            .field("count", &Everything::count)
            .field("speed", &Everything::speed)
            .field("precise", &Everything::precise)
            .field("label", &Everything::label)
            .field("v2", &Everything::v2)
            .field("v3", &Everything::v3)
            .field("v4", &Everything::v4)
            .field("color", &Everything::color)
            .field("turn", &Everything::turn)
            .field("mode", &Everything::mode)
            .field("object", &Everything::object)
            .field("where", &Everything::where)
            .field("body", &Everything::body)
            .field("collider", &Everything::collider)
            .field("paint", &Everything::paint)
            .field("onDone", &Everything::onDone)
            .field("onSlide", &Everything::onSlide)
            .field("onToggle", &Everything::onToggle)
            .field("numbers", &Everything::numbers)
            .field("entries", &Everything::entries);
    }
};

// Registers methods and no fields: an event call changes it, and the stored values show which call
// arrived and with what argument.
struct Receiver : Component {
    int pings = 0;
    double number = 0;
    bool flag = false;
    std::string text;
    // Null means that Open was not called or was given null. The pointer does not own the object.
    GameObject* opened = nullptr;
    Mode mode = Mode::Idle;
    Everything* taken = nullptr;
    int awakes = 0;

    void Awake() override { ++awakes; }
    void Ping() { ++pings; }
    // The float is widened to double, so 0.1 arrives as 0.1f and does not equal the double 0.1.
    void SetNumber(float v) { number = v; }
    void SetFlag(bool v) { flag = v; }
    void SetText(std::string t) { text = std::move(t); }
    void Open(GameObject* o) { opened = o; }
    void SetMode(Mode m) { mode = m; }
    void Take(Everything* e) { taken = e; }

    static void reflect(Reflect<Receiver>& r) {
        r.method("Ping", &Receiver::Ping)
            .method("SetNumber", &Receiver::SetNumber)
            .method("SetFlag", &Receiver::SetFlag)
            .method("SetText", &Receiver::SetText)
            .method("Open", &Receiver::Open)
            .method("SetMode", &Receiver::SetMode)
            .method("Take", &Receiver::Take);
    }
};

/// A data asset's record.
struct Tuning {
    float driftFactor = 1;
    std::vector<Entry> cars;
    Ref<GameObject> car;
    static void reflect(RecordReflect<Tuning>& r) {
        r.field("driftFactor", &Tuning::driftFactor).field("cars", &Tuning::cars).field("car", &Tuning::car);
    }
};

// Runs again for every test, from the ContentTest constructor, so it relies on the registry
// accepting the same names repeatedly.
inline void registerTestTypes() {
    auto& reg = TypeRegistry::instance();
    reg.add<Everything>("Everything");
    reg.add<Receiver>("Receiver");
}

/// A content folder of the test's own, removed afterwards.
class ContentFolder {
public:
    ContentFolder() {
        // The process id separates test programs running at once, and the counter separates
        // folders within one: process 4211 gets zandori-content-4211-0, then -1.
        static std::atomic<int> serial{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("zandori-content-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        // Process ids are reused, so a run that was killed may have left a folder of this name.
        std::filesystem::remove_all(dir_);
        // An ofstream does not create directories, so they must exist before the first write.
        for (const char* sub : {"scenes", "prefabs", "resources"}) std::filesystem::create_directories(dir_ / sub);
    }
    ~ContentFolder() {
        std::error_code ec;
        // The overload with an error code reports failure without throwing, which would end the
        // program if it left a destructor.
        std::filesystem::remove_all(dir_, ec);
    }
    // Two copies would remove the same directory.
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    void write(const std::string& relative, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // write returns. An existing file is replaced.
        std::ofstream(dir_ / relative, std::ios::binary) << text;
    }
    void scene(const std::string& name, const std::string& text) const { write("scenes/" + name + ".json", text); }
    void prefab(const std::string& name, const std::string& text) const { write("prefabs/" + name + ".json", text); }
    void asset(const std::string& name, const std::string& text) const { write("resources/" + name + ".json", text); }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

class ContentTest : public ::testing::Test {
protected:
    ContentTest() { registerTestTypes(); }

    /// Makes the content (after the files are written) and hands it to the world.
    JsonContent& open() {
        content = std::make_shared<JsonContent>(folder.dir());
        world.setContent(content);
        return *content;
    }
    /// Writes scene S with these objects and loads it.
    void load(const std::string& objects, const std::string& name = "S") {
        // The name goes into the JSON unescaped, so it must not contain quotes or backslashes.
        folder.scene(name, R"({"scene": ")" + name + R"(", "objects": )" + objects + "}");
        // Later loads keep the same content; a test that rewrites a file already read has to call
        // open() itself.
        if (!content) open();
        world.loadSceneNow(name);
    }
    GameObject& at(std::string_view path) {
        GameObject* o = world.findPath(path);
        // Throwing makes GoogleTest fail the test with the path, where a null reference would be
        // undefined behaviour.
        if (!o) throw std::runtime_error("no object " + std::string(path));
        return *o;
    }
    template <class T>
    T& component(std::string_view path) {
        T* c = at(path).GetComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + std::string(path));
        return *c;
    }

    // Members are destroyed in reverse order, so the directory outlives the world and the
    // fixture's hold on the content.
    ContentFolder folder;
    World world;
    std::shared_ptr<JsonContent> content;
};

}  // namespace zandori::testing
