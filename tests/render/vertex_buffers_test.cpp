// Vertex formats and vertex buffers as scripts use them: the layout a format gets, the bytes each
// writer stores, growth, the checking writers' errors, submission (cut into batches, drawn from a
// frozen copy), the copies to and from binary buffers, formats deleted while buffers use them, and
// the triangles that reach the screen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/vertex_builtins.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/ref_string.h"
#include "runner/core/variable_registry.h"
#include "runner/data/buffer.h"
#include "runner/data/buffer_table.h"
#include "runner/render/vertex_buffers.h"
#include "runner/render/vertex_format.h"
#include "tests/support/builtin_call.h"
#include "tests/support/recording_console.h"
#include "tests/support/render_fixture.h"
#include "tests/support/scoped_value.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_values.h"

namespace {

using test_values::Num;

// Drives the vertex functions mostly as a script would, by their registered names. Each test
// starts with the checking writers selected and with script errors raised, and TearDown frees the
// formats and buffers it made.
class VertexBufferTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Code_Variable_Init(0, 0, 0);  // script errors are raised
        int32_t index = -1;
        // Registrations can outlive a single test, so each group is added only if its first name
        // cannot be found.
        if (!Code_Function_Find("vertex_format_begin", &index)) InitVertexFormats();
        if (!Code_Function_Find("vertex_create_buffer", &index)) InitBufferVertexFunctions();
        // These three are registered one by one with their argument counts, since this fixture
        // needs no other buffer functions.
        if (!Code_Function_Find("buffer_create_from_vertex_buffer", &index)) {
            Function_Add("buffer_create_from_vertex_buffer", F_BUFFER_CreateFromVertexBuffer, 3, false);
            Function_Add("buffer_create_from_vertex_buffer_ext", F_BUFFER_CreateFromVertexBufferExt, 5,
                         false);
            Function_Add("buffer_copy_from_vertex_buffer", F_BUFFER_CopyFromVertexBuffer, 5, false);
        }
        // Selects the checking writers, the ones that report misuse. One test switches to the
        // others, hence the same call in TearDown.
        Setup_VertexBufferFunctions(true);
    }
    void TearDown() override {
        // Buffers go before formats because a buffer holds on to its format.
        FreeAllVertexBuffers();
        ClearVertexFormats();
        for (int32_t buffer : m_buffers) FreeIBuffer(buffer);
        Setup_VertexBufferFunctions(true);
        Code_Variable_Free();
        // The base class goes last, the reverse of SetUp, so the vertex buffers are gone before
        // rendering is taken down.
        RenderTest::TearDown();
    }

    ZVRValue Call(const char* name, std::vector<ZVRValue> args = {}) {
        return CallBuiltinKept(name, std::move(args));
    }
    // Reads the numeric field without looking at the result's kind, so it suits only functions
    // that return a real.
    double Number(const char* name, std::vector<ZVRValue> args = {}) {
        return Call(name, std::move(args)).val;
    }
    // Returns the text of the script error that was raised, or "<no error>" if the call went
    // through.
    std::string Error(const char* name, std::vector<ZVRValue> args = {}) {
        return CaptureScriptError([&] { Call(name, std::move(args)); });
    }

    // A format of the named additions ("position", "colour", ...).
    int32_t Format(std::initializer_list<const char*> elements) {
        Call("vertex_format_begin");
        // The order of the names is the order of the elements in memory, so it fixes the offsets
        // too.
        for (const char* element : elements) Call((std::string("vertex_format_add_") + element).c_str());
        return static_cast<int32_t>(Number("vertex_format_end"));
    }
    // Notes the index so that TearDown frees the buffer. Binary buffers that a builtin creates
    // have to be added to m_buffers by the test itself.
    int32_t Buffer(int32_t bytes, int32_t kind = eBuffer_Format_Grow) {
        int32_t index = CreateBuffer(bytes, static_cast<eBuffer_Format>(kind), 1);
        m_buffers.push_back(index);
        return index;
    }
    // A finished vertex buffer of position-colour triangles, one triangle per corner list.
    int32_t Triangles(int32_t format, const std::vector<std::vector<float>>& corners, uint32_t colour) {
        auto buffer = static_cast<int32_t>(Number("vertex_create_buffer"));
        Call("vertex_begin", {Num(buffer), Num(format)});
        for (const std::vector<float>& triangle : corners) {
            // Takes the numbers in pairs of x and y. The i + 1 bound leaves out an odd last value
            // instead of reading past the end.
            for (size_t i = 0; i + 1 < triangle.size(); i += 2) {
                Call("vertex_position", {Num(buffer), Num(triangle[i]), Num(triangle[i + 1])});
                // The lowest byte of the colour is red, so 0x0000FF draws red. The final 1 is full
                // alpha.
                Call("vertex_colour", {Num(buffer), Num(colour), Num(1)});
            }
        }
        Call("vertex_end", {Num(buffer)});
        return buffer;
    }
    // Copies from the start of the buffer's memory. The buffer must exist and hold at least that
    // many bytes; neither is checked.
    std::vector<uint8_t> Bytes(int32_t buffer, size_t count) {
        const Buffer_Vertex* vb = GetBufferVertex(buffer);
        return std::vector<uint8_t>(vb->m_pVerts, vb->m_pVerts + count);
    }

    // Binary buffers only. FreeAllVertexBuffers takes care of the vertex buffers.
    std::vector<int32_t> m_buffers;
};

TEST_F(VertexBufferTest, AFormatLaysItsElementsOutOneAfterAnother) {
    // Ids are 0x1000000 plus a running serial. Pinning the serial makes them predictable whatever
    // tests ran before, and the old value returns afterwards.
    ScopedValue<int32_t> serial(g_VertexFormats.nextSerial, 0);
    int32_t id = Format({"position", "colour", "texcoord"});
    EXPECT_EQ(id, 0x1000000) << "the first format of a run";
    const VertexFormat* format = GetVertexFormat(id);
    ASSERT_NE(format, nullptr);
    ASSERT_EQ(format->numElements, 3);
    std::vector<int32_t> offsets, bits;
    for (int32_t e = 0; e < 3; ++e) {
        offsets.push_back(format->elements[e].offset);
        bits.push_back(static_cast<int32_t>(format->elements[e].bit));
    }
    // A 2D position takes two floats, 8 bytes, and a colour takes 4, so the texture coordinate
    // starts at 12 and its two floats end the vertex at 20.
    EXPECT_EQ(offsets, (std::vector<int32_t>{0, 8, 12}));
    // Element n gets bit 1 << n; together the three make the 7 checked below.
    EXPECT_EQ(bits, (std::vector<int32_t>{1, 2, 4}));
    EXPECT_EQ(format->elementBits, 7u);
    EXPECT_EQ(format->stride, 20u);
    // The usage mask goes by what each element is for and not by its place, so it differs from the
    // 7 above.
    EXPECT_EQ(format->usageMask, 0x16u);

    const VertexFormat* normals = GetVertexFormat(Format({"position_3d", "normal"}));
    // A 3D position and a normal are three floats each: 12 + 12 = 24.
    EXPECT_EQ(normals->elements[1].offset, 12);
    EXPECT_EQ(normals->stride, 24u);
    EXPECT_EQ(normals->id, 0x1000001);
}

TEST_F(VertexBufferTest, TheFormatBuiltinsReportTheirMisuse) {
    // No format is under construction yet, so each adder and vertex_format_end must refuse.
    EXPECT_EQ(Error("vertex_format_add_custom", {Num(1), Num(1)}),
              "vertex_format_add_custom(): haven't started a new format.");
    EXPECT_EQ(Error("vertex_format_add_position"),
              "vertex_format_add_position(): haven't started a new format.");
    // Both spellings of the name report under the British one.
    EXPECT_EQ(Error("vertex_format_add_color"), "vertex_format_add_colour(): haven't started a new format.");
    EXPECT_EQ(Error("vertex_format_end"),
              "vertex_format_end(): Can't end format, you haven't started one yet.");
    Call("vertex_format_begin");
    EXPECT_EQ(Error("vertex_format_begin"),
              "vertex_format_begin(): Can't start a new format, still creating another one.");
    EXPECT_NE(g_VertexFormats.building, nullptr) << "the first format stays under construction";
    struct Custom {
        int32_t type, usage;
        const char* error;
    };
    // The cases for a bad usage pass the legal type 1, so that the type check cannot be the one
    // that fires.
    for (const Custom& c : {Custom{0, 1, "vertex_format_add_custom(): illegal types"},
                            Custom{7, 1, "vertex_format_add_custom(): illegal types"},
                            Custom{1, 0, "vertex_format_add_custom(): illegal usage"},
                            Custom{1, 15, "vertex_format_add_custom(): illegal usage"}})
        EXPECT_EQ(Error("vertex_format_add_custom", {Num(c.type), Num(c.usage)}), c.error)
            << c.type << c.usage;
    Call("vertex_format_add_custom", {Num(2), Num(6)});
    EXPECT_EQ(g_VertexFormats.building->elements[0].usage, eVU_TexCoord)
        << "usage 6 is stored as a texture coordinate";
    // With the custom element above this makes 32, one for each bit of a 32-bit mask.
    for (int i = 1; i < 32; ++i) Call("vertex_format_add_position");
    EXPECT_EQ(Error("vertex_format_add_position"), "vertex_format_add_position(): Too many elements");
    // The custom adder does not apply that limit. A 33rd element is accepted, but no bit is left
    // for it, so it is stored with 0.
    EXPECT_EQ(Error("vertex_format_add_custom", {Num(1), Num(1)}), "<no error>");
    EXPECT_EQ(g_VertexFormats.building->elements[32].bit, 0u) << "the 33rd custom element has no bit";
}

TEST_F(VertexBufferTest, ALookUpCachesAMissButStillFindsARealFormat) {
    int32_t id = Format({"position"});
    // The failed search leaves null as the last result. The next search must not mistake that for
    // its own answer.
    EXPECT_EQ(GetVertexFormat(id + 1000), nullptr);
    EXPECT_EQ(g_VertexFormats.lastFound, nullptr);
    EXPECT_EQ(GetVertexFormat(id)->id, id);
}

TEST_F(VertexBufferTest, WritersStoreTheirElementsBytes) {
    struct Case {
        const char* name;
        std::vector<double> args;
        std::vector<uint8_t> bytes;
    };
    // Alpha is limited to 0 to 1 and scaled with the fraction dropped: 0.5 * 255 = 127.5 becomes
    // 0x7F, 1.5 becomes 0xFF and -1 becomes 0. Colours are stored lowest byte first, so 0x123456
    // gives 56 34 12. The ARGB writer reorders its word to red, green, blue, alpha: 0x80FF0000
    // gives 255, 0, 0, 128.
    const Case kCases[] = {
        {"vertex_colour", {255, 0.5}, {0xFF, 0x00, 0x00, 0x7F}},
        {"vertex_colour", {0x123456, 1.5}, {0x56, 0x34, 0x12, 0xFF}},
        {"vertex_colour", {255, -1}, {0xFF, 0x00, 0x00, 0x00}},
        {"vertex_argb", {static_cast<double>(0x80FF0000u)}, {255, 0, 0, 128}},
    };
    // With a colour as the sole element each write completes a vertex, so the count can be checked
    // after one call.
    int32_t format = Format({"colour"});
    // Runs the table through both sets of writers, which must store the same bytes.
    for (bool checking : {true, false}) {
        Setup_VertexBufferFunctions(checking);
        for (const Case& c : kCases) {
            // A new buffer for each case, so that the bytes to compare start at offset 0.
            auto buffer = static_cast<int32_t>(Number("vertex_create_buffer"));
            Call("vertex_begin", {Num(buffer), Num(format)});
            std::vector<ZVRValue> args{Num(buffer)};
            for (double a : c.args) args.push_back(Num(a));
            Call(c.name, args);
            EXPECT_EQ(Bytes(buffer, 4), c.bytes)
                << c.name << " " << c.args[0] << (checking ? " checking" : "");
            EXPECT_EQ(Number("vertex_get_number", {Num(buffer)}), 1);
        }
    }
}

TEST_F(VertexBufferTest, ABufferGrowsByHalfAndAStrideAtTheStartOfAVertex) {
    int32_t format = Format({"position_3d", "normal"});
    // A request for 10 bytes is raised to 256.
    auto buffer = static_cast<int32_t>(Number("vertex_create_buffer_ext", {Num(10)}));
    EXPECT_EQ(Number("vertex_get_buffer_size", {Num(buffer)}), 256);
    Call("vertex_begin", {Num(buffer), Num(format)});
    for (int v = 0; v < 11; ++v) {
        Call("vertex_position_3d", {Num(buffer), Num(v), Num(0), Num(0)});
        // Ten vertices of 24 bytes fill 240 of the 256. The eleventh needs 264, so the buffer
        // grows by half its size and one stride: 256 + 128 + 24 = 408. This is checked before the
        // normal is written, which shows that room for the whole vertex is made at its first
        // element.
        EXPECT_EQ(Number("vertex_get_buffer_size", {Num(buffer)}), v < 10 ? 256 : 408) << "vertex " << v + 1;
        Call("vertex_normal", {Num(buffer), Num(0), Num(0), Num(1)});
    }
    EXPECT_EQ(Number("vertex_get_number", {Num(buffer)}), 11);
}

TEST_F(VertexBufferTest, CheckingWritersPlaceElementsAndReportMisuse) {
    int32_t format = Format({"position", "colour"});
    auto buffer = static_cast<int32_t>(Number("vertex_create_buffer"));
    EXPECT_EQ(Error("vertex_position", {Num(buffer), Num(1), Num(2)}),
              "VERTEX BUILDER: Must use vertex_begin() before writing to buffer");
    Call("vertex_begin", {Num(buffer), Num(format)});
    {
        ConsoleCapture console;
        // The format declares the position first. Writing the colour first earns a warning, but
        // the colour is still accepted.
        Call("vertex_colour", {Num(buffer), Num(0xFF), Num(1)});
        EXPECT_EQ(
            console.console.text,
            "warning - vertex_colour - vertex buffer is being filled out of order, should be filled in same "
            "order as format declaration\n");
    }
    // The position is still missing, so the vertex is not complete and a second colour has nowhere
    // to go.
    EXPECT_EQ(Error("vertex_colour", {Num(buffer), Num(0xFF), Num(1)}),
              "VERTEX BUILDER: element already written, must write the whole vertex first\n\n");
    EXPECT_EQ(Error("vertex_normal", {Num(buffer), Num(0), Num(0), Num(1)}),
              "VERTEX BUILDER: Vertex format does not contain selected type.\n\n");
    EXPECT_EQ(Error("vertex_end", {Num(buffer)}), "Must finish writing vertex before end.");
    // -1 means that no format is being built with. The refused vertex_end must leave the buffer
    // open, so that the vertex can still be finished.
    EXPECT_NE(GetBufferVertex(buffer)->m_BuildFormat, -1) << "still building";
    // Supplies the missing element and so completes the vertex.
    Call("vertex_position", {Num(buffer), Num(1), Num(2)});
    EXPECT_EQ(Number("vertex_get_number", {Num(buffer)}), 1);
    float position[2];
    // The position lies at offset 0 although it was written second: the checking writers place an
    // element by its offset in the format and not by the order of the calls.
    memcpy(position, GetBufferVertex(buffer)->m_pVerts, sizeof(position));
    EXPECT_EQ(position[0], 1.0f);
    EXPECT_EQ(position[1], 2.0f);
    EXPECT_EQ(Error("vertex_position", {Num(buffer), Num(1)}), "VERTEX BUILDER: Illegal argument count");
    // An index at which no buffer has been created.
    EXPECT_EQ(Error("vertex_position", {Num(buffer + 7), Num(1), Num(2)}),
              "VERTEX BUILDER: Illegal vertex buffer specified.");
    EXPECT_EQ(Error("vertex_begin", {Num(buffer), Num(format + 99)}), "Illegal vertex format specified");
    // vertex_end was refused earlier, so the buffer is still being built and cannot be submitted.
    EXPECT_EQ(Error("vertex_submit", {Num(buffer), Num(4), Num(-1)}),
              "vertex_submit: Must finish with vertex_end() before submitting.");
}

// These writers append each element at the write position without comparing it with the format, so
// the caller has to keep to the declared order.
TEST_F(VertexBufferTest, UncheckedWritesAppendInTheFormatsOrder) {
    int32_t format = Format({"position", "colour"});
    auto buffer = static_cast<int32_t>(Number("vertex_create_buffer"));
    ZVVQL_vertex_position(buffer, 1, 1);  // before vertex_begin: nothing is written
    ZVVQL_vertex_begin(buffer, format);
    ZVVQL_vertex_position(buffer, 3, 4);
    ZVVQL_vertex_colour(buffer, 0xFF, 1);
    ZVVQL_vertex_position(buffer, 5, 6);
    ZVVQL_vertex_argb(buffer, 0xFF00FF00u);
    ZVVQL_vertex_position(buffer + 50, 0, 0);  // no such buffer: ignored
    ZVVQL_vertex_end(buffer);
    EXPECT_EQ(Number("vertex_get_number", {Num(buffer)}), 2);
    // Two vertices of 8 + 4 bytes. The second position starts at 12 and its colour at 20.
    std::vector<uint8_t> bytes = Bytes(buffer, 24);
    float second[2];
    memcpy(second, bytes.data() + 12, sizeof(second));
    EXPECT_EQ(second[0], 5.0f);
    // 0xFF00FF00 is opaque green, stored as red 0, green 255, blue 0, alpha 255.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 20, bytes.end()), (std::vector<uint8_t>{0, 255, 0, 255}));
}

TEST_F(VertexBufferTest, ALargeSubmissionIsCutIntoBatchesOfWholePrimitives) {
    int32_t format = Format({"position_3d", "colour"});
    auto buffer = static_cast<int32_t>(Number("vertex_create_buffer"));
    Call("vertex_begin", {Num(buffer), Num(format)});
    for (int v = 0; v < 20000; ++v) {
        // Calls the unchecked writers directly, which avoids 40,000 calls through the script
        // registry.
        ZVVQL_vertex_position_3d(buffer, 0, 0, 0);
        ZVVQL_vertex_colour(buffer, 0, 0);
    }
    Call("vertex_end", {Num(buffer)});
    DrawCallRecorder recorder;
    Call("vertex_submit", {Num(buffer), Num(ePrimType_TriangleList), Num(-1)});
    Graphics::Flush();
    std::vector<GLsizei> counts;
    for (const DrawCall& call : recorder.Calls()) counts.push_back(call.count);
    // 16,383 is 3 * 5461, so the cut falls between two triangles and none is torn apart. The
    // remaining 20,000 - 16,383 = 3617 vertices follow in a second call.
    EXPECT_EQ(counts, (std::vector<GLsizei>{16383, 3617}));
    // Forgets the calls of the list, so that the check for no draws covers the strip alone.
    recorder.Clear();
    ConsoleCapture console;
    // Neighbouring triangles of a strip share vertices, so a plain cut would lose the ones that
    // span it. A strip over the limit is therefore refused with a message and nothing is drawn.
    Call("vertex_submit", {Num(buffer), Num(ePrimType_TriangleStrip), Num(-1)});
    Graphics::Flush();
    EXPECT_TRUE(recorder.Calls().empty());
    EXPECT_EQ(console.console.text, "vertex_submit()::size exceeds maximum allowable size\n");
}

TEST_F(VertexBufferTest, SubmittedTrianglesReachTheScreenFromTheBatchAndFromAFrozenCopy) {
    int32_t format = Format({"position", "colour"});
    int32_t red = Triangles(format, {{10, 10, 40, 10, 10, 40}}, 0x0000FF);
    int32_t green = Triangles(format, {{100, 10, 140, 10, 100, 40}}, 0x00FF00);
    // From here the green triangle is drawn from its frozen copy, while the red one goes through
    // the batch.
    EXPECT_EQ(Number("vertex_freeze", {Num(green)}), 0);
    EXPECT_EQ(Number("vertex_submit", {Num(red), Num(ePrimType_TriangleList), Num(-1)}), -1);
    Call("vertex_submit", {Num(green), Num(ePrimType_TriangleList), Num(-1)});
    EXPECT_EQ(PixelAt(15, 15), Rgba(255, 0, 0));
    EXPECT_EQ(PixelAt(105, 15), Rgba(0, 255, 0));
    // The long side runs along x + y = 50. The point is inside the bounding box, but 38 + 38 = 76
    // puts it beyond that side, whereas 15 + 15 = 30 is inside.
    EXPECT_EQ(PixelAt(38, 38), Rgba(0, 0, 0)) << "outside the triangle";
}

TEST_F(VertexBufferTest, AFormatDeletedWhileInUseStillDraws) {
    int32_t format = Format({"position", "colour"});
    int32_t drawn = Triangles(format, {{10, 10, 40, 10, 10, 40}}, 0x0000FF);
    int32_t frozen = Triangles(format, {{100, 10, 140, 10, 100, 40}}, 0x00FF00);
    Call("vertex_freeze", {Num(frozen)});
    // Two buffers still use the format, so the delete only hides it from scripts; its layout has
    // to last until both are gone.
    Call("vertex_format_delete", {Num(format)});
    EXPECT_FALSE(VertexFormatExists(format)) << "no script can build with it";
    auto fresh = static_cast<int32_t>(Number("vertex_create_buffer"));
    EXPECT_EQ(Error("vertex_begin", {Num(fresh), Num(format)}), "Illegal vertex format specified");
    Call("vertex_submit", {Num(drawn), Num(ePrimType_TriangleList), Num(-1)});
    Call("vertex_submit", {Num(frozen), Num(ePrimType_TriangleList), Num(-1)});
    EXPECT_EQ(PixelAt(15, 15), Rgba(255, 0, 0));
    EXPECT_EQ(PixelAt(105, 15), Rgba(0, 255, 0));
    Call("vertex_delete_buffer", {Num(drawn)});
    // GetVertexFormat still finds the deleted format here, although VertexFormatExists already
    // says no. One buffer is enough to keep it.
    EXPECT_NE(GetVertexFormat(format), nullptr) << "the frozen buffer still holds it";
    Call("vertex_delete_buffer", {Num(frozen)});
    EXPECT_EQ(GetVertexFormat(format), nullptr) << "freed with its last buffer";
}

TEST_F(VertexBufferTest, AFrozenBufferOnlyDrawsCountsAndIsDeleted) {
    int32_t format = Format({"position", "colour"});
    int32_t buffer = Triangles(format, {{10, 10, 40, 10, 10, 40}}, 0x0000FF);
    Call("vertex_freeze", {Num(buffer)});
    // A valid destination, so that the refusal of the copy can only be due to the frozen source.
    int32_t target = Buffer(64);
    struct Refusal {
        const char* name;
        std::vector<ZVRValue> args;
        const char* error;
    };
    // Freezing ends writing, freezing again and copying out. Submitting still works, as other
    // tests show, but not as a triangle fan.
    const Refusal kRefusals[] = {
        {"vertex_begin", {Num(buffer), Num(format)}, "Illegal vertex buffer specified"},
        {"vertex_position",
         {Num(buffer), Num(0), Num(0)},
         "VERTEX BUILDER: Illegal vertex buffer specified."},
        {"vertex_end", {Num(buffer)}, "Illegal vertex buffer specified."},
        {"vertex_freeze", {Num(buffer)}, "vertex_freeze: Illegal vertex buffer specified."},
        {"vertex_submit",
         {Num(buffer), Num(ePrimType_TriangleFan), Num(-1)},
         "vertex_submit: Primitive type error."},
        {"buffer_create_from_vertex_buffer",
         {Num(buffer), Num(eBuffer_Format_Grow), Num(1)},
         "buffer_create_from_vertex_buffer: Can't create buffer from frozen vertex buffer."},
        {"buffer_create_from_vertex_buffer_ext",
         {Num(buffer), Num(eBuffer_Format_Grow), Num(1), Num(0), Num(1)},
         "buffer_create_from_vertex_buffer_ext: Can't create buffer from frozen vertex buffer."},
        {"buffer_copy_from_vertex_buffer",
         {Num(buffer), Num(0), Num(1), Num(target), Num(0)},
         "buffer_copy_from_vertex_buffer: Can't copy from frozen vertex buffer."},
    };
    for (const Refusal& r : kRefusals) EXPECT_EQ(Error(r.name, r.args), r.error) << r.name;
    // The vertex count outlives the freeze.
    EXPECT_EQ(Number("vertex_get_number", {Num(buffer)}), 3);
    EXPECT_EQ(Number("vertex_delete_buffer", {Num(buffer)}), -1);
    EXPECT_EQ(GetBufferVertex(buffer), nullptr);
}

TEST_F(VertexBufferTest, VerticesCopyToAndFromBinaryBuffers) {
    Call("vertex_format_begin");
    Call("vertex_format_add_position_3d");
    auto stride12 = static_cast<int32_t>(Number("vertex_format_end"));
    int32_t source = Buffer(128);
    IBuffer* bytes = GetIBuffer(source);
    for (int i = 0; i < 100; ++i) bytes->m_pData[i] = static_cast<uint8_t>(i);
    // The bytes were stored directly, so the used size is set by hand. It decides how much is
    // copied: 100 bytes, not the 128 the buffer was made with.
    bytes->m_UsedSize = 100;
    auto made =
        static_cast<int32_t>(Number("vertex_create_buffer_from_buffer", {Num(source), Num(stride12)}));
    const Buffer_Vertex* vb = GetBufferVertex(made);
    ASSERT_NE(vb, nullptr);
    // 100 / 12 is 8 whole vertices with 4 bytes over. The spare bytes are copied as well, which is
    // why the write offset is 100 and not 96.
    EXPECT_EQ(vb->m_NumVerts, 8);
    EXPECT_EQ(vb->m_WriteOffset, 100u);
    EXPECT_EQ(vb->m_Capacity, 256u);
    EXPECT_EQ(vb->m_pVerts[99], 99);

    int32_t format = Format({"position", "colour", "texcoord"});  // stride 20
    auto five = static_cast<int32_t>(Number("vertex_create_buffer"));
    Call("vertex_begin", {Num(five), Num(format)});
    // The x of each vertex is its index, so a copy can show where it started.
    for (int v = 0; v < 5; ++v) {
        ZVVQL_vertex_position(five, static_cast<float>(v), 0);
        ZVVQL_vertex_colour(five, 0, 1);
        ZVVQL_vertex_texcoord(five, 0, 0);
    }
    Call("vertex_end", {Num(five)});
    auto whole = static_cast<int32_t>(
        Number("buffer_create_from_vertex_buffer", {Num(five), Num(eBuffer_Format_Fixed), Num(4)}));
    // The builtin created this buffer, so it is noted here for TearDown to free.
    m_buffers.push_back(whole);
    IBuffer* copy = GetIBuffer(whole);
    ASSERT_NE(copy, nullptr);
    // Five vertices of 20 bytes. The new buffer is exactly that long, and its cursor stands at the
    // start.
    EXPECT_EQ(copy->m_Size, 100);
    EXPECT_EQ(copy->m_UsedSize, 100);
    EXPECT_EQ(copy->m_Tell, 0);
    EXPECT_EQ(copy->m_Type, eBuffer_Format_Fixed);
    EXPECT_EQ(copy->m_Alignment, 4);
    // Asks for ten vertices from number 2. Only three are left, so the count is cut and 3 * 20 =
    // 60 bytes are copied.
    auto tail = static_cast<int32_t>(Number("buffer_create_from_vertex_buffer_ext",
                                            {Num(five), Num(eBuffer_Format_Grow), Num(1), Num(2), Num(10)}));
    m_buffers.push_back(tail);
    ASSERT_NE(GetIBuffer(tail), nullptr);
    EXPECT_EQ(GetIBuffer(tail)->m_Size, 60) << "vertices 2 to 4";
    float x;
    memcpy(&x, GetIBuffer(tail)->m_pData, sizeof(x));
    EXPECT_EQ(x, 2.0f);

    int32_t grow = Buffer(0);
    // The last argument is a byte offset in the destination. An empty growing buffer is enlarged
    // to hold both the gap of 8 and the two vertices.
    Call("buffer_copy_from_vertex_buffer", {Num(five), Num(0), Num(2), Num(grow), Num(8)});
    EXPECT_EQ(GetIBuffer(grow)->m_Size, 8 + 2 * 20);
    EXPECT_EQ(GetIBuffer(grow)->m_Tell, 0) << "the cursor does not move";
    int32_t small = Buffer(30, eBuffer_Format_Fixed);
    Call("buffer_copy_from_vertex_buffer", {Num(five), Num(0), Num(5), Num(small), Num(0)});
    // 30 bytes are one and a half vertices: the copy is cut by bytes, not by whole vertices, and a
    // fixed buffer is not enlarged.
    EXPECT_EQ(GetIBuffer(small)->m_Size, 30) << "a fixed buffer takes what fits";

    auto unfinished = static_cast<int32_t>(Number("vertex_create_buffer"));
    Call("vertex_begin", {Num(unfinished), Num(format)});
    // Begun but without any vertex, so it counts as empty.
    EXPECT_EQ(Error("buffer_create_from_vertex_buffer", {Num(unfinished), Num(1), Num(1)}),
              "buffer_create_from_vertex_buffer: Can't create buffer from empty vertex buffer.");
    // The five vertices are numbered 0 to 4, which makes 5 the first start out of range.
    EXPECT_EQ(Error("buffer_copy_from_vertex_buffer", {Num(five), Num(5), Num(1), Num(grow), Num(0)}),
              "buffer_copy_from_vertex_buffer: Specified start vertex out of range.");
    EXPECT_EQ(Error("buffer_create_from_vertex_buffer", {Num(five), Num(1), Num(2000)}),
              "buffer_create_from_vertex_buffer: Illegal alignment size");
    EXPECT_EQ(Error("vertex_create_buffer_from_buffer_ext", {Num(source), Num(stride12), Num(0), Num(-3)}),
              "vertex_create_buffer_from_buffer_ext: could not create vertex buffer");
}

TEST_F(VertexBufferTest, ByteSwappingReversesEveryWordOfEveryElement) {
    // Built by hand and not through the format builtins, so no table knows of it. Its two elements
    // of four bytes give a stride of 8.
    VertexFormat format;
    format.Add(eVT_Float1, eVU_Position, 1);
    format.Add(eVT_Colour, eVU_Colour, 2);
    // Two vertices of two words; the second walk wraps around the end of six words.
    std::vector<uint8_t> data(16);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i);
    // Swaps two vertices from offset 0 without wrapping, so the bytes of all four words are
    // reversed.
    format.EndianSwapBuffer(data.data(), 2, 0, 16, false);
    EXPECT_EQ(data, (std::vector<uint8_t>{3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12}));
    std::vector<uint8_t> ring(12);
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<uint8_t>(i);
    // One vertex starting at byte 8 of 12: its first word is bytes 8 to 11, and its second wraps
    // round to bytes 0 to 3. Bytes 4 to 7 are not part of it and must stay as they are.
    format.EndianSwapBuffer(ring.data(), 1, 8, 12, true);
    EXPECT_EQ(ring, (std::vector<uint8_t>{3, 2, 1, 0, 4, 5, 6, 7, 11, 10, 9, 8}));
    // The format is a local that was never registered, so clearing the formats in TearDown would
    // not release this element array.
    ZVFree(format.elements);
}

}  // namespace
