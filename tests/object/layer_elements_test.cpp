// The background, sprite and tile element builtins: elements found by name and by id (another
// kind counts as missing), created with their defaults, destroyed whatever their kind, the image
// index rules (wrapped for backgrounds and sequence-built sprites, kept for plain sprites), the
// activation of a layer's instances, the quoted count messages of the tile builtins, and the
// registrar's 183 names in their order with their counts.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "runner/object/instance.h"
#include "runner/object/layer.h"
#include "runner/object/layer_manager.h"
#include "runner/sprite/sprite_table.h"
#include "tests/object/layer_fixture.h"
#include "tests/support/sequence_objects.h"

namespace {

// Checks the element builtins by creating elements, either through the create builtins or directly
// with Built, and then reading them back through getters and the element structures. The fixture
// adds two four-frame sprites, one plain and one built on a sequence, because the image index
// rules differ between them. Elements live on the fixture's layers and are addressed by id, so a
// builtin for one kind can be handed an element of another. The last test instead compares a table
// of names and argument counts with what the registrar adds.
class LayerElementsTest : public layer_test::LayerBuiltinsTest {
protected:
    void SetUp() override {
        LayerBuiltinsTest::SetUp();
        // Initialised before the two sprites are added, since the indices stored next refer to
        // this table.
        Sprite_Init();
        m_plain = AddSprite(4);
        m_sequenced = AddSprite(4);
        // Four keys of two frames each, showing images 0 to 3.
        Sprite_Data(m_sequenced)->m_sequence = sequence_objects::SpriteFramesSequence(
            {{0, 2, false, 0}, {2, 2, false, 1}, {4, 2, false, 2}, {6, 2, false, 3}}, 8);
    }
    void TearDown() override {
        // The sprite is found through its index, so its sequence is detached before the table is
        // initialised again.
        Sprite_Data(m_sequenced)->m_sequence = nullptr;
        Sprite_Init();
        LayerBuiltinsTest::TearDown();
    }
    // Makes an 8 by 8 sprite with the given number of frames and returns its table index. Both
    // sprites get the same name, so tests must refer to them by index.
    static int32_t AddSprite(int32_t frames) {
        auto* sprite = new CSprite();
        sprite->m_width = sprite->m_height = 8;
        sprite->m_numFrames = frames;
        return Sprite_Add(sprite, "sElement");
    }
    // An element of the kind put on the front layer as the room data puts it (with a name).
    template <typename Element>
    Element* Built(int32_t kind, const char* name = nullptr) {
        // The cast is unchecked: Element must be the class that belongs to the kind passed in.
        auto* element = static_cast<Element*>(CLayerManager::GetNewElement(kind));
        // Set before the element joins the layer; null leaves it unnamed, so the lookups by name
        // pass it over.
        element->m_pName = name;
        // After this call the element's m_id is set, and the tests pass that id to the builtins.
        CLayerManager::AddNewElement(m_room, m_front, element, true);
        return element;
    }

    // Sprite table indices, filled in by SetUp for each test.
    int32_t m_plain = -1, m_sequenced = -1;
};

TEST_F(LayerElementsTest, BackgroundsAreCreatedWithTheirDefaultsAndSetOnlyWhenTheyAreBackgrounds) {
    double id = Num("layer_background_create", {S("front"), N(m_plain)});
    // Everything below depends on this id, so the test stops here if creation failed.
    ASSERT_GE(id, 0);
    struct Case {
        const char* getter;
        double value;
    };
    // The default blend is 4294967295, all 32 bits set, and must be read as an unsigned number; a
    // signed reading would give -1.
    const Case defaults[] = {
        {"layer_background_get_visible", 1}, {"layer_background_get_sprite", static_cast<double>(m_plain)},
        {"layer_background_get_htiled", 0},  {"layer_background_get_vtiled", 0},
        {"layer_background_get_xscale", 1},  {"layer_background_get_yscale", 1},
        {"layer_background_get_stretch", 0}, {"layer_background_get_blend", 4294967295.0},
        {"layer_background_get_alpha", 1},   {"layer_background_get_index", 0},
        {"layer_background_get_speed", 1},
    };
    for (const Case& c : defaults) EXPECT_EQ(Num(c.getter, {N(id)}), c.value) << c.getter;

    // Each value differs from its default, so a setter that did nothing would be caught by the
    // getters afterwards. The negative scale shows that the sign is kept.
    const std::pair<const char*, double> sets[] = {
        {"layer_background_htiled", 1},  {"layer_background_vtiled", 1},  {"layer_background_stretch", 1},
        {"layer_background_xscale", 2},  {"layer_background_yscale", -3}, {"layer_background_alpha", 0.5},
        {"layer_background_blend", 255}, {"layer_background_speed", 4},   {"layer_background_visible", 0},
    };
    // The setters answer -1 even when they succeed, so the return value says nothing about whether
    // the value was stored.
    for (auto [setter, value] : sets) EXPECT_EQ(Num(setter, {N(id), N(value)}), -1) << setter;
    const Case after[] = {
        {"layer_background_get_htiled", 1},  {"layer_background_get_vtiled", 1},
        {"layer_background_get_stretch", 1}, {"layer_background_get_xscale", 2},
        {"layer_background_get_yscale", -3}, {"layer_background_get_alpha", 0.5},
        {"layer_background_get_blend", 255}, {"layer_background_get_speed", 4},
        {"layer_background_get_visible", 0},
    };
    for (const Case& c : after) EXPECT_EQ(Num(c.getter, {N(id)}), c.value) << c.getter;

    // The image index is truncated and wrapped into the sprite's frames.
    for (auto [index, stored] : {std::pair{7.9, 3.0}, {-1.0, 3.0}, {2.5, 2.0}}) {
        // With four frames, 7.9 is cut to 7 and wraps to 3, -1 wraps to the last image 3, and 2.5
        // is cut to 2.
        Run("layer_background_index", {N(id), N(index)});
        EXPECT_EQ(Num("layer_background_get_index", {N(id)}), stored) << index;
    }
    Run("layer_background_change", {N(id), N(m_sequenced)});
    EXPECT_EQ(Num("layer_background_get_sprite", {N(id)}), m_sequenced);

    // A sprite element's id: nothing set, the getters' presets (1 for visible and the scales).
    auto* sprite = Built<CLayerSpriteElement>(LAYER_ELEMENT_SPRITE);
    EXPECT_EQ(Num("layer_background_xscale", {N(sprite->m_id), N(9)}), -1);
    // Read directly from the element, because the setter's -1 looks the same on success.
    EXPECT_EQ(sprite->m_imageScaleX, 1.0f);
    EXPECT_EQ(Num("layer_background_get_visible", {N(sprite->m_id)}), 1);
    // An id that names no element gets the same presets as an element of another kind: 1 for the
    // scale, -1 for the alpha.
    EXPECT_EQ(Num("layer_background_get_xscale", {N(4242)}), 1);
    EXPECT_EQ(Num("layer_background_get_alpha", {N(4242)}), -1);
    EXPECT_EQ(Num("layer_background_exists", {S("Front"), N(id)}), 1);
    // The element is on the layer, but only backgrounds count.
    EXPECT_EQ(Num("layer_background_exists", {S("Front"), N(sprite->m_id)}), 0);

    // Destroy takes any kind.
    Run("layer_background_destroy", {N(sprite->m_id)});
    EXPECT_EQ(CLayerManager::GetElementFromID(m_room, sprite->m_id), nullptr);
    EXPECT_EQ(CaptureScriptError([&] {
                  Run("layer_background_create", {S("nowhere"), N(0)});
              }),
              "layer_background_create() - could not find specified layer in current room");
    // The message names layer_background_sprite although layer_background_change was called,
    // because both names share one handler.
    EXPECT_EQ(CaptureScriptError([&] { Run("layer_background_change", {N(id)}); }),
              "layer_background_sprite() - wrong number of arguments");
}

TEST_F(LayerElementsTest, TheFirstElementNamedLikeTheLayerDecidesTheBackgroundId) {
    CLayer* sky = CLayerManager::AddLayer(m_room, 5, "Sky");
    auto* first = static_cast<CLayerSpriteElement*>(CLayerManager::GetNewSpriteElement());
    // The background lookup searches for an element bearing the layer's own name, so both elements
    // here borrow it.
    first->m_pName = sky->m_pName;
    CLayerManager::AddNewElement(m_room, sky, first, true);
    auto* background = CLayerManager::GetNewBackgroundElement();
    // The element is assembled by hand, with its background data attached before it is put on the
    // layer.
    background->m_pBackground = new CBackKF2;
    background->m_pName = sky->m_pName;
    // AddElementToLayer is called with an element that already has its id, so one is drawn from
    // the shared counter first, which keeps it distinct from the sprite element's.
    background->m_id = CLayerManager::g_State.currentElementId++;
    CLayerManager::AddElementToLayer(m_room, sky, background, true);
    // The search stops at the first element with a matching name and then looks at its kind. It
    // does not go on to the background behind it.
    EXPECT_EQ(Num("layer_background_get_id", {S("sky")}), -1) << "a sprite element comes first";
    // With the sprite element gone the background is the first match, and the same lookup
    // succeeds.
    CLayerManager::RemoveElement(m_room, sky, first, false);
    EXPECT_EQ(Num("layer_background_get_id", {S("SKY")}), background->m_id);
    EXPECT_EQ(Num("layer_background_get_id", {S("nowhere")}), -1);
    // These lookups report failure by -1 alone, even for a layer that does not exist.
    EXPECT_EQ(m_console->text, "");
}

TEST_F(LayerElementsTest, SpriteElementsAreFoundByNameAndKeepTheirValuesUnchecked) {
    double id = Num("layer_sprite_create", {S("Front"), N(10.5), N(-4), N(m_plain)});
    // The unset blend reads as all 32 bits set, the same default as for backgrounds.
    EXPECT_EQ(Num("layer_sprite_get_blend", {N(id)}), 4294967295.0) << "until a blend is set";
    EXPECT_EQ(Num("layer_sprite_get_x", {N(id)}), 10.5);
    EXPECT_EQ(Num("layer_sprite_get_y", {N(id)}), -4);
    EXPECT_EQ(Num("layer_sprite_get_sprite", {N(id)}), m_plain);
    EXPECT_EQ(Num("layer_sprite_get_speed", {N(id)}), 1);
    // Setter and getter pairs that store a plain number and so can share one check.
    const std::pair<const char*, const char*> fields[] = {
        {"layer_sprite_xscale", "layer_sprite_get_xscale"},
        {"layer_sprite_yscale", "layer_sprite_get_yscale"},
        {"layer_sprite_angle", "layer_sprite_get_angle"},
        {"layer_sprite_alpha", "layer_sprite_get_alpha"},
        {"layer_sprite_speed", "layer_sprite_get_speed"},
        {"layer_sprite_x", "layer_sprite_get_x"},
        {"layer_sprite_y", "layer_sprite_get_y"},
    };
    for (auto [setter, getter] : fields) {
        // -720.5 lies outside a full turn and outside 0 to 1, so any wrapping of the angle or
        // clamping of the alpha would show. A float holds it exactly, so equality is a fair test.
        EXPECT_EQ(Num(setter, {N(id), N(-720.5)}), -1) << setter;
        EXPECT_EQ(Num(getter, {N(id)}), -720.5) << getter << ": stored without clamping";
    }
    // 4278190335 is FF0000FF in hexadecimal, too large for a signed 32-bit integer and not exact
    // in a float, so it survives only if kept as an unsigned integer.
    Run("layer_sprite_blend", {N(id), N(4278190335.0)});
    EXPECT_EQ(Num("layer_sprite_get_blend", {N(id)}), 4278190335.0) << "all 32 bits";
    Run("layer_sprite_change", {N(id), N(m_sequenced)});
    EXPECT_EQ(Num("layer_sprite_get_sprite", {N(id)}), m_sequenced);

    // Lamp is the only element with its name, so it is found wherever it stands in the list.
    auto* named = Built<CLayerSpriteElement>(LAYER_ELEMENT_SPRITE, "Lamp");
    // New elements go in front of the others: the tilemap ends up first.
    Built<CLayerSpriteElement>(LAYER_ELEMENT_SPRITE, "Rug");
    // Lands in front of the sprite element with the same name, which hides that sprite from the
    // lookup.
    Built<CLayerTilemapElement>(LAYER_ELEMENT_TILEMAP, "Rug");
    EXPECT_EQ(Num("layer_sprite_get_id", {S("front"), S("LAMP")}), named->m_id);
    EXPECT_EQ(Num("layer_sprite_get_id", {S("front"), S("rug")}), -1) << "the first named so is a tilemap";
    EXPECT_EQ(Num("layer_sprite_get_id", {S("nowhere"), S("Lamp")}), -1);
    EXPECT_EQ(Num("layer_sprite_exists", {S("front"), N(named->m_id)}), 1);
    // The element exists, but on Front; the check covers only the layer that is named.
    EXPECT_EQ(Num("layer_sprite_exists", {S("Background"), N(named->m_id)}), 0);

    auto* tilemap = Built<CLayerTilemapElement>(LAYER_ELEMENT_TILEMAP);
    // The setter answers -1 here as it does on success; it is the getter's -1 that shows the
    // tilemap is not read as a sprite.
    EXPECT_EQ(Num("layer_sprite_x", {N(tilemap->m_id), N(3)}), -1);
    EXPECT_EQ(Num("layer_sprite_get_x", {N(tilemap->m_id)}), -1);
    // Destroying goes by id alone, so the tilemap is removed through the sprite builtin.
    Run("layer_sprite_destroy", {N(tilemap->m_id)});
    EXPECT_EQ(CLayerManager::GetElementFromID(m_room, tilemap->m_id), nullptr);
    // A missing layer raises an error, and this text ends in a newline where that of
    // layer_background_create does not.
    EXPECT_EQ(CaptureScriptError([&] {
                  Run("layer_sprite_create", {S("nowhere"), N(0), N(0), N(0)});
              }),
              "layer_sprite_create() - could not find specified layer in current room\n");
    EXPECT_EQ(CaptureScriptError([&] { Run("layer_sprite_get_x", {}); }),
              "layer_sprite_get_x() - wrong number of arguments");
}

TEST_F(LayerElementsTest, ASpriteBuiltOnASequenceWrapsItsIndexAndMovesItsHead) {
    double plain = Num("layer_sprite_create", {S("Front"), N(0), N(0), N(m_plain)});
    double sequenced = Num("layer_sprite_create", {S("Front"), N(0), N(0), N(m_sequenced)});
    // Fetched so that the head position, which is compared below, can be read from the element
    // itself.
    auto* element = static_cast<CLayerSpriteElement*>(CLayerManager::GetElementFromID(m_room, sequenced));
    struct Case {
        double index;
        // The plain sprite keeps the index as given, the sequenced one wraps it into its four
        // images, and the head is the matching position in the sequence's frames.
        double plainStored, sequencedStored, head;
    };
    // The head is the key's start plus the fraction times its length of 2. 7.5 wraps to 3.5, and
    // key 3 starts at 6, so the head is 6 + 0.5 * 2 = 7. 1.25 falls in key 1, which starts at 2,
    // giving 2.5.
    const Case cases[] = {
        {7.5, 7.5, 3.5, 7.0},  // halfway through key 3 (6 to 8)
        {-1, -1, 3, 6.0},
        {1.25, 1.25, 1.25, 2.5},
    };
    for (const Case& c : cases) {
        // This setter answers 0, where the other sprite setters answer -1.
        EXPECT_EQ(Num("layer_sprite_index", {N(plain), N(c.index)}), 0) << c.index;
        Run("layer_sprite_index", {N(sequenced), N(c.index)});
        EXPECT_EQ(Num("layer_sprite_get_index", {N(plain)}), c.plainStored) << c.index;
        EXPECT_EQ(Num("layer_sprite_get_index", {N(sequenced)}), c.sequencedStored) << c.index;
        EXPECT_FLOAT_EQ(element->m_sequencePos, static_cast<float>(c.head)) << c.index;
    }
    // A tile element that also shows a sprite, to see that the index setter goes by the element's
    // kind.
    double tile = Num("layer_tile_create", {S("Front"), N(0), N(0), N(m_plain), N(0), N(0), N(4), N(4)});
    EXPECT_EQ(Num("layer_sprite_index", {N(tile), N(2)}), 0) << "not a sprite element: 0, not -1";
}

TEST_F(LayerElementsTest, ALayersInstancesAreActivatedAndDeactivatedTogether) {
    EXPECT_EQ(Num("instance_deactivate_layer", {S("Background")}), 0) << "no instances there";
    // A layer without instances must leave the queue untouched.
    EXPECT_TRUE(g_InstanceActivateDeactive.Empty());
    CInstance* a = PlaceOn(m_back, m_object);
    CInstance* b = PlaceOn(m_back, m_object);
    // Stands on another layer as a control and must stay active.
    CInstance* elsewhere = PlaceOn(m_front, m_object);
    // Deactivated beforehand, so the builtin has nothing to change on it; only the other instance
    // may enter the queue.
    b->SetDeactivated(true);
    EXPECT_EQ(Num("instance_deactivate_layer", {S("background")}), 0);
    EXPECT_NE(a->m_Instflags & INSTANCE_DEACTIVATED, 0u);
    EXPECT_NE(b->m_Instflags & INSTANCE_DEACTIVATED, 0u);
    EXPECT_EQ(elsewhere->m_Instflags & INSTANCE_DEACTIVATED, 0u);
    EXPECT_EQ(g_InstanceActivateDeactive.Count(), 1) << "only the one that changed is queued";
    // Emptied by hand so that the next count covers the activation alone.
    g_InstanceActivateDeactive.Clear();
    EXPECT_EQ(Num("instance_activate_layer", {N(m_back->m_id)}), 0);
    EXPECT_EQ(a->m_Instflags & INSTANCE_DEACTIVATED, 0u);
    EXPECT_EQ(b->m_Instflags & INSTANCE_DEACTIVATED, 0u);
    // Both instances were deactivated by now, so both change and both are queued.
    EXPECT_EQ(g_InstanceActivateDeactive.Count(), 2);
    g_InstanceActivateDeactive.Clear();
    // A missing layer gives the same 0 as success, so a script cannot tell the two apart by the
    // result.
    EXPECT_EQ(Num("instance_activate_layer", {S("nowhere")}), 0);
}

TEST_F(LayerElementsTest, TileElementsKeepWhatTheyAreGiven) {
    // After the layer come x and y, the sprite, and the four region values; all differ, so a
    // swapped argument would show.
    double tile = Num("layer_tile_create", {S("Front"), N(5), N(6), N(m_plain), N(1), N(2), N(3), N(4)});
    RValue region = Run("layer_tile_get_region", {N(tile)});
    // The region is read as an array next, so the test stops if it is anything else.
    ASSERT_EQ(region.kind, VALUE_ARRAY);
    EXPECT_EQ(sequence_objects::Numbers(region), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(Num("layer_tile_get_visible", {N(tile)}), 1);
    EXPECT_EQ(Num("layer_tile_get_blend", {N(tile)}), 4294967295.0);
    EXPECT_EQ(Num("layer_tile_get_x", {N(tile)}), 5);
    EXPECT_EQ(Num("layer_tile_get_sprite", {N(tile)}), m_plain);

    // Anything other than zero makes the tile visible. 0.5 would turn to 0 if it were first cut to
    // an integer, and NaN counts as visible because it does not equal zero.
    for (auto [value, visible] : {std::pair{0.5, 1.0}, {0.0, 0.0}, {-2.0, 1.0}, {NAN, 1.0}}) {
        Run("layer_tile_visible", {N(tile), N(value)});
        EXPECT_EQ(Num("layer_tile_get_visible", {N(tile)}), visible) << value;
    }
    // A float has 24 bits of precision, so 16777217 becomes 16777216. 4294967295 rounds up to
    // 4294967296, which no longer fits in 32 bits, and 0 is read back. Sprite elements keep all 32
    // bits instead.
    for (auto [value, stored] : {std::pair{255.7, 255.0}, {16777217.0, 16777216.0}, {4294967295.0, 0.0}}) {
        Run("layer_tile_blend", {N(tile), N(value)});
        EXPECT_EQ(Num("layer_tile_get_blend", {N(tile)}), stored) << "through a float: " << value;
    }
    // All four region values are replaced in one call, in the order in which the getter returns
    // them.
    Run("layer_tile_region", {N(tile), N(8), N(7), N(6), N(5)});
    EXPECT_EQ(sequence_objects::Numbers(Run("layer_tile_get_region", {N(tile)})),
              (std::vector<double>{8, 7, 6, 5}));

    auto* sprite = Built<CLayerSpriteElement>(LAYER_ELEMENT_SPRITE);
    auto* tilemap = Built<CLayerTilemapElement>(LAYER_ELEMENT_TILEMAP);
    struct Exists {
        std::vector<RValue> args;
        double result;
    };
    // With an id alone, an element of any kind counts as existing. With a layer as well, it must
    // be a tile and stand on that layer, so the sprite element gives 1 in the first form and 0 in
    // the second.
    const Exists exists[] = {
        {{N(sprite->m_id)}, 1},
        {{N(tilemap->m_id)}, 1},
        {{N(tile)}, 1},
        {{N(4242)}, 0},
        {{S("front"), N(sprite->m_id)}, 0},
        {{S("front"), N(tile)}, 1},
        {{S("nowhere"), N(tile)}, 0},
    };
    for (const Exists& c : exists) EXPECT_EQ(Num("layer_tile_exists", c.args), c.result) << c.args.size();
    EXPECT_EQ(CaptureScriptError([&] {
                  Run("layer_tile_exists", {N(0), N(0), N(0)});
              }),
              "layer_tile_exists() - takes one or two parameters");

    // The result is the same -1 as for a successful call, so the element's own x is checked next.
    EXPECT_EQ(Num("layer_tile_x", {N(sprite->m_id), N(3)}), -1);
    EXPECT_EQ(sprite->m_x, 0.0f) << "another kind is left alone";
    // For an element that holds no instance the answer is -4, not the -1 used by the other
    // builtins here.
    EXPECT_EQ(Num("layer_instance_get_instance", {N(tile)}), -4);
    CInstance* instance = PlaceOn(m_front, m_object);
    double element = -1;
    // PlaceOn returns the instance and not its element, so the layer's list is walked to find the
    // element's id. It is the only instance on Front.
    for (CLayerElementBase* e = m_front->m_pFirstElement; e != nullptr; e = e->m_pNext)
        if (e->m_type == LAYER_ELEMENT_INSTANCE) element = e->m_id;
    RValue reference = Run("layer_instance_get_instance", {N(element)});
    // The builtin returns a reference, so the instance id has to be taken out of it before
    // comparing.
    EXPECT_EQ(RefId(ZVRValue(reference)), instance->i_id);

    m_console->text.clear();
    // Creating a tile on a missing layer prints a line and returns -1, where creating a background
    // or sprite there raises an error.
    EXPECT_EQ(Num("layer_tile_create", {S("nowhere"), N(0), N(0), N(0), N(0), N(0), N(1), N(1)}), -1);
    EXPECT_EQ(m_console->text, "layer_tile_create() - could not find specified layer in current room\n");
    Run("layer_tile_destroy", {N(sprite->m_id)});
    // The form with one argument accepts any kind, so 0 here means that the sprite element is
    // really gone.
    EXPECT_EQ(Num("layer_tile_exists", {N(sprite->m_id)}), 0);

    // The quotation marks around some names belong to the expected text, as the messages are
    // compared whole. The tile region and create rows each pass one argument too few.
    ExpectCountErrors({
        {"layer_tile_change", 1, "\"layer_tile_change\"() - wrong number of arguments"},
        {"layer_tile_get_visible", 2, "\"layer_tile_get_visible\"() - wrong number of arguments"},
        {"layer_tile_region", 4, "layer_tile_region() - wrong number of arguments"},
        {"layer_tile_create", 7, "layer_tile_create() - wrong number of arguments"},
        {"layer_instance_get_instance", 0, "layer_instance_get_instance() - wrong number of arguments"},
    });
}

// The registrar's names and counts, in its order.
const std::pair<const char*, int32_t> kLayerBuiltins[] = {
    {"layer_get_id", 1},
    {"layer_get_id_at_depth", 1},
    {"layer_get_depth", 1},
    {"layer_create", 2},
    {"layer_destroy", 1},
    {"layer_destroy_instances", 1},
    {"layer_add_instance", 2},
    {"layer_has_instance", 2},
    {"layer_set_visible", 2},
    {"layer_get_visible", 1},
    {"layer_exists", 1},
    {"layer_x", 2},
    {"layer_y", 2},
    {"layer_get_x", 1},
    {"layer_get_y", 1},
    {"layer_hspeed", 2},
    {"layer_vspeed", 2},
    {"layer_get_hspeed", 1},
    {"layer_get_vspeed", 1},
    {"layer_script_begin", 2},
    {"layer_script_end", 2},
    {"layer_shader", 2},
    {"layer_get_script_begin", 1},
    {"layer_get_script_end", 1},
    {"layer_get_shader", 1},
    {"layer_set_target_room", 1},
    {"layer_get_target_room", 0},
    {"layer_reset_target_room", 0},
    {"layer_get_all", 0},
    {"layer_get_all_elements", 1},
    {"layer_get_name", 1},
    {"layer_depth", 2},
    {"layer_get_element_layer", 1},
    {"layer_get_element_type", 1},
    {"layer_element_move", 2},
    {"layer_force_draw_depth", 2},
    {"layer_is_draw_depth_forced", 0},
    {"layer_get_forced_depth", 0},
    {"layer_background_get_id", 1},
    {"layer_background_exists", 2},
    {"layer_background_create", 2},
    {"layer_background_destroy", 1},
    {"layer_background_visible", 2},
    {"layer_background_htiled", 2},
    {"layer_background_vtiled", 2},
    {"layer_background_xscale", 2},
    {"layer_background_yscale", 2},
    {"layer_background_stretch", 2},
    {"layer_background_blend", 2},
    {"layer_background_alpha", 2},
    {"layer_background_index", 2},
    {"layer_background_speed", 2},
    {"layer_background_sprite", 2},
    {"layer_background_change", 2},
    {"layer_background_get_visible", 1},
    {"layer_background_get_sprite", 1},
    {"layer_background_get_htiled", 1},
    {"layer_background_get_vtiled", 1},
    {"layer_background_get_xscale", 1},
    {"layer_background_get_yscale", 1},
    {"layer_background_get_stretch", 1},
    {"layer_background_get_blend", 1},
    {"layer_background_get_alpha", 1},
    {"layer_background_get_index", 1},
    {"layer_background_get_speed", 1},
    {"layer_sprite_get_id", 2},
    {"layer_sprite_exists", 2},
    {"layer_sprite_create", 4},
    {"layer_sprite_destroy", 1},
    {"layer_sprite_change", 2},
    {"layer_sprite_index", 2},
    {"layer_sprite_speed", 2},
    {"layer_sprite_xscale", 2},
    {"layer_sprite_yscale", 2},
    {"layer_sprite_angle", 2},
    {"layer_sprite_blend", 2},
    {"layer_sprite_alpha", 2},
    {"layer_sprite_x", 2},
    {"layer_sprite_y", 2},
    {"layer_sprite_get_sprite", 1},
    {"layer_sprite_get_index", 1},
    {"layer_sprite_get_speed", 1},
    {"layer_sprite_get_xscale", 1},
    {"layer_sprite_get_yscale", 1},
    {"layer_sprite_get_angle", 1},
    {"layer_sprite_get_blend", 1},
    {"layer_sprite_get_alpha", 1},
    {"layer_sprite_get_x", 1},
    {"layer_sprite_get_y", 1},
    {"instance_activate_layer", 1},
    {"instance_deactivate_layer", 1},
    {"layer_tilemap_get_id", 1},
    {"layer_tilemap_exists", 2},
    {"layer_tilemap_create", 6},
    {"layer_tilemap_destroy", 1},
    {"tilemap_tileset", 2},
    {"tilemap_x", 2},
    {"tilemap_y", 2},
    {"tilemap_set", 4},
    {"tilemap_set_at_pixel", 4},
    {"tileset_get_texture", 1},
    {"tileset_get_uvs", 1},
    {"tileset_get_name", 1},
    {"tilemap_get_tileset", 1},
    {"tilemap_get_tile_width", 1},
    {"tilemap_get_tile_height", 1},
    {"tilemap_get_width", 1},
    {"tilemap_get_height", 1},
    {"tilemap_set_width", 2},
    {"tilemap_set_height", 2},
    {"tilemap_get_x", 1},
    {"tilemap_get_y", 1},
    {"tilemap_get", 3},
    {"tilemap_get_at_pixel", 3},
    {"tilemap_get_cell_x_at_pixel", 3},
    {"tilemap_get_cell_y_at_pixel", 3},
    {"tilemap_clear", 2},
    {"draw_tilemap", 3},
    {"draw_tile", 5},
    {"tilemap_set_global_mask", 1},
    {"tilemap_get_global_mask", 0},
    {"tilemap_set_mask", 2},
    {"tilemap_get_mask", 1},
    {"tilemap_get_frame", 1},
    {"tile_set_empty", 1},
    {"tile_set_index", 2},
    {"tile_set_flip", 2},
    {"tile_set_mirror", 2},
    {"tile_set_rotate", 2},
    {"tile_get_empty", 1},
    {"tile_get_index", 1},
    {"tile_get_flip", 1},
    {"tile_get_mirror", 1},
    {"tile_get_rotate", 1},
    {"layer_tile_exists", 2},
    {"layer_tile_create", 8},
    {"layer_tile_destroy", 1},
    {"layer_tile_change", 2},
    {"layer_tile_xscale", 2},
    {"layer_tile_yscale", 2},
    {"layer_tile_blend", 2},
    {"layer_tile_alpha", 2},
    {"layer_tile_x", 2},
    {"layer_tile_y", 2},
    {"layer_tile_region", 5},
    {"layer_tile_visible", 2},
    {"layer_tile_get_sprite", 1},
    {"layer_tile_get_xscale", 1},
    {"layer_tile_get_yscale", 1},
    {"layer_tile_get_blend", 1},
    {"layer_tile_get_alpha", 1},
    {"layer_tile_get_x", 1},
    {"layer_tile_get_y", 1},
    {"layer_tile_get_region", 1},
    {"layer_tile_get_visible", 1},
    {"layer_instance_get_instance", 1},
    {"layer_sequence_create", 4},
    {"layer_sequence_destroy", 1},
    {"layer_sequence_exists", 2},
    {"layer_sequence_x", 2},
    {"layer_sequence_y", 2},
    {"layer_sequence_angle", 2},
    {"layer_sequence_xscale", 2},
    {"layer_sequence_yscale", 2},
    {"layer_sequence_headpos", 2},
    {"layer_sequence_headdir", 2},
    {"layer_sequence_pause", 1},
    {"layer_sequence_play", 1},
    {"layer_sequence_speedscale", 2},
    {"layer_sequence_get_x", 1},
    {"layer_sequence_get_y", 1},
    {"layer_sequence_get_angle", 1},
    {"layer_sequence_get_xscale", 1},
    {"layer_sequence_get_yscale", 1},
    {"layer_sequence_get_headpos", 1},
    {"layer_sequence_get_headdir", 1},
    {"layer_sequence_get_sequence", 1},
    {"layer_sequence_get_instance", 1},
    {"layer_sequence_is_paused", 1},
    {"layer_sequence_is_finished", 1},
    {"layer_sequence_get_speedscale", 1},
    {"layer_sequence_get_length", 1},
    {"sequence_instance_exists", 1},
};

TEST_F(LayerElementsTest, TheRegistrarAddsItsNamesInOrderWithTheirCounts) {
    // The loop below indexes this table by the registry's count, so both sizes must be confirmed
    // first.
    ASSERT_EQ(std::size(kLayerBuiltins), 183u);
    // The registry is finalised before the registrar runs, so the count and the positions that
    // follow cover only the names it adds.
    FINALIZE_Code_Function();
    InitLayerFunctions();
    ASSERT_EQ(g_BuiltinRegistry.the_numb, 183);
    // Position matters as well as presence: entry i of the registry must be entry i of the table.
    for (int32_t i = 0; i < g_BuiltinRegistry.the_numb; ++i) {
        EXPECT_STREQ(g_BuiltinRegistry.the_functions[i].f_name, kLayerBuiltins[i].first) << i;
        // The registered count is not always the number a call must pass: layer_tile_exists is
        // listed with 2 but also takes a single id, and the handler raises its own count error.
        EXPECT_EQ(g_BuiltinRegistry.the_functions[i].f_argnumb, kLayerBuiltins[i].second)
            << g_BuiltinRegistry.the_functions[i].f_name;
    }
    // Turns a name into its position in the function table, so that handlers can be compared by
    // name.
    auto index = [](const char* name) {
        int32_t id = -1;
        Code_Function_Find(name, &id);
        return id;
    };
    // Comparing the routines themselves proves that the names are aliases, which two handlers
    // behaving alike would not.
    EXPECT_EQ(g_BuiltinRegistry.the_functions[index("layer_background_sprite")].f_routine,
              g_BuiltinRegistry.the_functions[index("layer_background_change")].f_routine)
        << "two names for one handler";
}

}  // namespace
