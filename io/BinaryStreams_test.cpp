/*
 * Checks the binary save and load streams against stored golden bytes, against each other and
 * against damaged input. Most tests build bytes with Save, which runs a callback on a save stream
 * over memory, and read them back through Load in the same order, since plain values carry no type
 * marks. The goldens pin the byte form itself, which a round trip would not do if writer and
 * reader changed together. Other tests move values across buffer edges, cut or alter the bytes, or
 * overrun counts, depths and offsets, and expect a particular exception. The last ones work on
 * real files and on closing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <limits>
#include <typeinfo>
#include <utility>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/RectInt.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/platform/testsupport/TempFolder.h"
#include "io/Exceptions.h"
#include "io/PCBinaryLoadStream.h"
#include "io/PCBinarySaveStream.h"
#include "io/TaggedBody.h"
#include "io/testing/Golden.h"
#include "io/testing/Price.h"
#include "io/testing/SaveRecords.h"

namespace Tarvo::Framework::IO {
namespace {

using Testing::CurrencyType;
using Testing::Price;
using Testing::Profile;
using Testing::SaveData;
using Bytes = std::vector<std::uint8_t>;

// The stream buffers its writes, so Close has to come before ToArray. The MemoryStream is shared,
// which keeps it alive past the close, and its bytes can still be fetched then. An exception from
// the callback passes straight through, which the EXPECT_THROW tests rely on.
Bytes Save(const std::function<void(BinarySaveStream&)>& write) {
  auto memory = std::make_shared<MemoryStream>();
  PCBinarySaveStream stream(memory);
  write(stream);
  stream.Close();
  return memory->ToArray();
}

// The reader shares ownership of the MemoryStream and its copy of the bytes, so a temporary or a
// braced list may be passed.
PCBinaryLoadStream Load(const Bytes& bytes) { return PCBinaryLoadStream(std::make_shared<MemoryStream>(bytes)); }

Engine::Matrix4x4 CountingMatrix() {
  Engine::Matrix4x4 m;
  for (int r = 0; r < 4; ++r) {
    // Gives 1 to 16 row by row. Since (0, 1) is 2 and (1, 0) is 5, swapped rows and columns show
    // up.
    for (int c = 0; c < 4; ++c) m(r, c) = static_cast<float>(4 * r + c + 1);
  }
  return m;
}

// The id may be nullopt, which is a different thing from the "Default" that a factory-made profile
// carries.
std::shared_ptr<Profile> MakeProfile(std::optional<std::string> id, Price cost, std::vector<std::int32_t> scores) {
  auto p = std::make_shared<Profile>();
  p->UserId = std::move(id);
  p->Cost = cost;
  p->Scores = std::move(scores);
  return p;
}

TEST(BinaryGolden, Strings) {
  // 200 is above 127, so its length takes two LEB128 bytes: the low seven bits 0x48 with the high
  // bit set give C8, then 200 >> 7 gives 01.
  const std::string x200(200, 'x');
  const Bytes bytes = Save([&](BinarySaveStream& s) {
    s.Write(std::optional<std::string>());
    // Literals take the const char* overload. Without it a pointer would sooner convert to bool
    // than to a string_view, and each literal here would be saved as a single 01.
    s.Write("");
    s.Write("abc");
    s.Write(x200);
    // Four characters of two bytes each: the saved length counts UTF-8 bytes, so it is 8.
    s.Write("\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85");
  });
  EXPECT_EQ(bytes, Testing::ReadGoldenHex("binary_strings.hex"));

  PCBinaryLoadStream in = Load(bytes);
  // Null and empty have to come back as different values: 00 against 01 00.
  EXPECT_EQ(in.ReadString(), std::nullopt);
  EXPECT_EQ(in.ReadString(), std::optional<std::string>(""));
  EXPECT_EQ(in.ReadString(), std::optional<std::string>("abc"));
  EXPECT_EQ(in.ReadString(), std::optional<std::string>(x200));
  EXPECT_EQ(in.ReadString(), std::optional<std::string>("\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85"));
  // Nothing left over shows that the reads together took exactly as many bytes as the writes
  // produced.
  EXPECT_EQ(in.BytesLeft(), 0);
}

TEST(BinaryGolden, Scalars) {
  const Bytes bytes = Save([](BinarySaveStream& s) {
    // The type of each argument picks the slot and with it the width, 44 bytes in all: 4 + 4 + 1 +
    // 1 + 4 + 8 + 8 + 8 + 1 + 1 + 2 + 2.
    s.Write(std::int32_t{-2});
    s.Write(1.5f);
    s.Write(true);
    s.Write(false);
    s.Write(std::uint32_t{0xDEADBEEF});
    s.Write(std::int64_t{-1});
    s.Write(std::uint64_t{1});
    s.Write(0.5);
    s.Write(std::uint8_t{0xAB});
    s.Write(std::int8_t{-1});
    s.Write(std::int16_t{-2});
    s.Write(std::uint16_t{0x1234});
  });
  EXPECT_EQ(bytes, Testing::ReadGoldenHex("binary_scalars.hex"));

  PCBinaryLoadStream in = Load(bytes);
  // -2 is stored as FE FF FF FF. The int peek, the short peek (FE FF, again -2) and the byte peek
  // (FE) all look at the same place, as a peek doesn't move the position.
  EXPECT_EQ(in.PeekInt(), -2);
  EXPECT_EQ(in.Position(), 0);
  EXPECT_EQ(in.PeekShort(), -2);
  EXPECT_EQ(in.PeekByte(), 0xFE);
  EXPECT_EQ(in.ReadInt(), -2);
  EXPECT_EQ(in.ReadFloat(), 1.5f);
  EXPECT_TRUE(in.ReadBoolean());
  EXPECT_FALSE(in.ReadBoolean());
  EXPECT_EQ(in.ReadUInt(), 0xDEADBEEFu);
  EXPECT_EQ(in.ReadLong(), -1);
  EXPECT_EQ(in.ReadULong(), 1u);
  EXPECT_EQ(in.ReadDouble(), 0.5);
  EXPECT_EQ(in.ReadByte(), 0xAB);
  EXPECT_EQ(in.ReadSByte(), -1);
  EXPECT_EQ(in.ReadShort(), -2);
  EXPECT_EQ(in.ReadUShort(), 0x1234);
  EXPECT_THROW(in.ReadByte(), EndOfStreamException);
  EXPECT_THROW(in.PeekByte(), EndOfStreamException);
}

TEST(BinaryGolden, BoolReadsAnyNonZeroAsTrue) {
  // The writer puts out 1 or 0 for a bool, yet 7F and FF are accepted too and not refused as
  // damage.
  PCBinaryLoadStream in = Load({0x00, 0x01, 0x7F, 0xFF});
  EXPECT_FALSE(in.ReadBoolean());
  EXPECT_TRUE(in.ReadBoolean());
  EXPECT_TRUE(in.ReadBoolean());
  EXPECT_TRUE(in.ReadBoolean());
}

TEST(BinaryGolden, MathValues) {
  const Bytes bytes = Save([](BinarySaveStream& s) {
    s.Write(Engine::Vector2(1, 2));
    s.Write(Engine::Vector3(1, 2, 3));
    // Both constructors take x, y, z, w, but the saved order is w first: 4, 1, 2, 3. Unequal
    // components make a mix-up visible, as they do for the colour, which goes out as 0, 0.25, 0.5,
    // 1.
    s.Write(Engine::Vector4(1, 2, 3, 4));
    s.Write(Engine::Quaternion(1, 2, 3, 4));
    s.Write(Engine::Color(1, 0.5f, 0.25f, 0));
    s.Write(CountingMatrix());
    s.Write(Engine::Bounds({1, 2, 3}, {2, 4, 6}));
    s.Write(Engine::Ray({1, 2, 3}, {0, 0, 1}));
    s.Write(Engine::Plane({0, 1, 0}, 5.0f));
    s.Write(Engine::Rect(1, 2, 3, 4));
    s.Write(Engine::RectInt(1, -2, 3, 4));
  });
  EXPECT_EQ(bytes, Testing::ReadGoldenHex("binary_math.hex"));

  PCBinaryLoadStream in = Load(bytes);
  EXPECT_TRUE(in.ReadVector2().x == 1.0f);
  EXPECT_TRUE(in.ReadVector3().Equals({1, 2, 3}));
  const Engine::Vector4 v4 = in.ReadVector4();
  EXPECT_EQ(v4.x, 1);
  EXPECT_EQ(v4.w, 4);
  const Engine::Quaternion q = in.ReadQuaternion();
  EXPECT_EQ(q.x, 1);
  EXPECT_EQ(q.w, 4);
  const Engine::Color c = in.ReadColor();
  EXPECT_EQ(c.r, 1);
  EXPECT_EQ(c.g, 0.5f);
  EXPECT_EQ(c.b, 0.25f);
  EXPECT_EQ(c.a, 0);
  const Engine::Matrix4x4 m = in.ReadMatrix4x4();
  EXPECT_EQ(m(0, 1), 2);
  EXPECT_EQ(m(1, 0), 5);
  EXPECT_EQ(m(3, 3), 16);
  const Engine::Bounds b = in.ReadBounds();
  // The saved size 2, 4, 6 turns back into half of it as extents.
  EXPECT_TRUE(b.extents.Equals({1, 2, 3}));
  EXPECT_TRUE(in.ReadRay().direction.Equals({0, 0, 1}));
  EXPECT_EQ(in.ReadPlane().distance, 5);
  EXPECT_EQ(in.ReadRect().height, 4);
  EXPECT_EQ(in.ReadRectInt().y, -2);
  EXPECT_EQ(in.BytesLeft(), 0);
}

TEST(BinaryStreams, RayAndPlaneReadBackNormalised) {
  const Bytes bytes = Save([](BinarySaveStream& s) {
    // Loose vectors and a float laid out as a Ray followed by a Plane. Writing them this way
    // guarantees that the lengths 5 and 2 really are in the data, whatever the Ray and Plane
    // constructors do.
    s.Write(Engine::Vector3(0, 0, 0));
    s.Write(Engine::Vector3(0, 0, 5));  // a ray's direction of length 5
    s.Write(Engine::Vector3(0, 2, 0));  // a plane's normal of length 2
    s.Write(3.0f);
  });
  PCBinaryLoadStream in = Load(bytes);
  EXPECT_TRUE(in.ReadRay().direction.Equals({0, 0, 1}));
  const Engine::Plane p = in.ReadPlane();
  EXPECT_TRUE(p.normal.Equals({0, 1, 0}));
  // The distance is taken as stored: normalising a normal of length 2 does not turn 3 into 1.5.
  EXPECT_EQ(p.distance, 3.0f);
}

TEST(BinaryGolden, Arrays) {
  const Bytes bytes = Save([](BinarySaveStream& s) {
    s.Write(std::vector<std::int32_t>{});  // null and empty are one thing here
    s.Write(std::vector<std::int32_t>{});
    s.Write(std::vector<std::int32_t>{5, 7});
    // As a vector overload this writes a count first, 03 00 00 00 01 02 03, unlike WriteBytes,
    // which would write the three bytes alone.
    s.Write(Bytes{1, 2, 3});
    s.Write(Bytes{});
    s.Write(std::vector<std::optional<std::string>>{std::nullopt, "", "a"});
    s.Write(std::vector<bool>{true, false});
    s.Write(std::vector<Engine::Vector3>{{1, 2, 3}});
    // Alpha is saved first, so this item begins with 1.0, 00 00 80 3F, followed by twelve zero
    // bytes.
    s.Write(std::vector<Engine::Color>{Engine::Color(0, 0, 0, 1)});
  });
  EXPECT_EQ(bytes, Testing::ReadGoldenHex("binary_arrays.hex"));

  PCBinaryLoadStream in = Load(bytes);
  EXPECT_TRUE(in.ReadIntArray().empty());
  EXPECT_TRUE(in.ReadIntArray().empty());
  EXPECT_EQ(in.ReadIntArray(), (std::vector<std::int32_t>{5, 7}));
  EXPECT_EQ(in.ReadByteArray(), (Bytes{1, 2, 3}));
  EXPECT_TRUE(in.ReadByteArray().empty());
  EXPECT_EQ(in.ReadStringArray(), (std::vector<std::optional<std::string>>{std::nullopt, "", "a"}));
  EXPECT_EQ(in.ReadBooleanArray(), (std::vector<bool>{true, false}));
  EXPECT_EQ(in.ReadVector3Array().size(), 1u);
  EXPECT_EQ(in.ReadColorArray().at(0).a, 1.0f);
}

// Arrays go out and come in a buffer at a time: their bytes must be those of
// the count and each item through its one-value slot, also across the
// buffers' edges (3000 items), and read back the same over a copy of the bytes
// (MemoryStream) and over a view of them.
template <class V, class Make, class ReadArray, class ReadOne>
void CheckBulkArray(Make make, ReadArray readArray, ReadOne readOne) {
  // 0 gives the count alone and 3 stays within one buffer, while 3000 bools already overrun
  // Packer's 2048 bytes and 3000 colours, 48000 bytes, do so many times.
  for (const int count : {0, 3, 3000}) {
    std::vector<V> values;
    for (int i = 0; i < count; ++i) values.push_back(make(i));
    const Bytes bulk = Save([&](BinarySaveStream& s) { s.Write(values); });
    const Bytes oneByOne = Save([&](BinarySaveStream& s) {
      // WriteCount is protected, so the count goes through the int32 slot by hand.
      s.Write(static_cast<std::int32_t>(values.size()));
      // Naming V instead of auto turns the proxies of vector<bool> into real bools, which the bool
      // slot takes.
      for (const V v : values) s.Write(v);
    });
    ASSERT_EQ(bulk, oneByOne) << typeid(V).name() << " x" << count;

    PCBinaryLoadStream slots = Load(bulk);
    // The reference for the bulk read is made with one-value reads, not taken from the written
    // values: a Ray or Plane is normalised on reading, so its bytes may differ from those in bulk.
    std::vector<V> expected(static_cast<std::size_t>(slots.ReadInt()));
    // auto&& also binds to the temporary proxies of vector<bool>, which auto& would reject.
    for (auto&& v : expected) v = readOne(slots);
    const Bytes expectedBytes = Save([&](BinarySaveStream& s) { s.Write(expected); });
    PCBinaryLoadStream copied = Load(bulk);
    // The view reads the bytes where they lie, so bulk has to outlive this reader.
    PCBinaryLoadStream viewed(std::make_shared<ByteViewStream>(bulk));
    for (PCBinaryLoadStream* in : {&copied, &viewed}) {
      const std::vector<V> back = readArray(*in);
      // Saving the result again and comparing bytes works for every V without asking it for an
      // operator==.
      EXPECT_EQ(Save([&](BinarySaveStream& s) { s.Write(back); }), expectedBytes) << typeid(V).name() << " x" << count;
      EXPECT_EQ(in->BytesLeft(), 0);
    }
  }
}

TEST(BinaryStreams, ArraysInBulkMatchTheirItemsOneByOne) {
  // Halves are exact in a float, and k sets the components of one item apart: f(0, 0), f(0, 1) and
  // f(0, 2) are -3, -2 and -1.
  const auto f = [](int i, int k) { return static_cast<float>(i) * 0.5f + static_cast<float>(k) - 3.0f; };
  const auto v3 = [&](int i) { return Engine::Vector3(f(i, 0), f(i, 1), f(i, 2)); };
  using In = BinaryLoadStream;
  CheckBulkArray<std::int32_t>([](int i) { return i * 7919 - 5; }, [](In& in) { return in.ReadIntArray(); },
                               [](In& in) { return in.ReadInt(); });
  // The product passes 127 at i = 43, where 129 becomes -127, so the items run through both signs.
  CheckBulkArray<std::int8_t>([](int i) { return static_cast<std::int8_t>(i * 3); },
                              [](In& in) { return in.ReadSByteArray(); }, [](In& in) { return in.ReadSByte(); });
  CheckBulkArray<std::int16_t>([](int i) { return static_cast<std::int16_t>(i * 37 - 900); },
                               [](In& in) { return in.ReadShortArray(); }, [](In& in) { return in.ReadShort(); });
  CheckBulkArray<std::uint16_t>([](int i) { return static_cast<std::uint16_t>(i * 41); },
                                [](In& in) { return in.ReadUShortArray(); }, [](In& in) { return in.ReadUShort(); });
  // The unsigned product wraps modulo 2^32, which is well defined and fills the high bytes as well
  // as the low ones.
  CheckBulkArray<std::uint32_t>([](int i) { return static_cast<std::uint32_t>(i) * 2654435761u; },
                                [](In& in) { return in.ReadUIntArray(); }, [](In& in) { return in.ReadUInt(); });
  // From i = 1 on the values need more than 32 bits, so a lost upper half would show.
  CheckBulkArray<std::int64_t>([](int i) { return std::int64_t{i} * -123456789012LL; },
                               [](In& in) { return in.ReadLongArray(); }, [](In& in) { return in.ReadLong(); });
  CheckBulkArray<std::uint64_t>([](int i) { return std::uint64_t(i) * 0x9E3779B97F4A7C15ull; },
                                [](In& in) { return in.ReadULongArray(); }, [](In& in) { return in.ReadULong(); });
  CheckBulkArray<double>([](int i) { return i * 0.1 - 7.0; }, [](In& in) { return in.ReadDoubleArray(); },
                         [](In& in) { return in.ReadDouble(); });
  CheckBulkArray<float>([&](int i) { return f(i, 0); }, [](In& in) { return in.ReadFloatArray(); },
                        [](In& in) { return in.ReadFloat(); });
  CheckBulkArray<bool>([](int i) { return i % 3 == 1; }, [](In& in) { return in.ReadBooleanArray(); },
                       [](In& in) { return in.ReadBoolean(); });
  CheckBulkArray<Engine::Vector2>([&](int i) { return Engine::Vector2(f(i, 0), f(i, 1)); },
                                  [](In& in) { return in.ReadVector2Array(); }, [](In& in) { return in.ReadVector2(); });
  CheckBulkArray<Engine::Vector3>(v3, [](In& in) { return in.ReadVector3Array(); },
                                  [](In& in) { return in.ReadVector3(); });
  CheckBulkArray<Engine::Vector4>([&](int i) { return Engine::Vector4(f(i, 0), f(i, 1), f(i, 2), f(i, 3)); },
                                  [](In& in) { return in.ReadVector4Array(); }, [](In& in) { return in.ReadVector4(); });
  CheckBulkArray<Engine::Quaternion>(
      [&](int i) { return Engine::Quaternion(f(i, 0), f(i, 1), f(i, 2), f(i, 3)); },
      [](In& in) { return in.ReadQuaternionArray(); }, [](In& in) { return in.ReadQuaternion(); });
  CheckBulkArray<Engine::Color>([&](int i) { return Engine::Color(f(i, 0), f(i, 1), f(i, 2), f(i, 3)); },
                                [](In& in) { return in.ReadColorArray(); }, [](In& in) { return in.ReadColor(); });
  CheckBulkArray<Engine::Rect>([&](int i) { return Engine::Rect(f(i, 0), f(i, 1), f(i, 2), f(i, 3)); },
                               [](In& in) { return in.ReadRectArray(); }, [](In& in) { return in.ReadRect(); });
  CheckBulkArray<Engine::RectInt>([](int i) { return Engine::RectInt(i, -i, 2 * i, i + 9); },
                                  [](In& in) { return in.ReadRectIntArray(); }, [](In& in) { return in.ReadRectInt(); });
  CheckBulkArray<Engine::Bounds>([&](int i) { return Engine::Bounds(v3(i), v3(i + 1)); },
                                 [](In& in) { return in.ReadBoundsArray(); }, [](In& in) { return in.ReadBounds(); });
  // The components of v3(i) differ by 1 from one to the next, so they can't all be zero: every
  // normal here, and every direction in the rays below, has a length to be normalised by.
  CheckBulkArray<Engine::Plane>([&](int i) { return Engine::Plane(v3(i), f(i, 5)); },
                                [](In& in) { return in.ReadPlaneArray(); }, [](In& in) { return in.ReadPlane(); });
  CheckBulkArray<Engine::Ray>([&](int i) { return Engine::Ray(v3(i), v3(i + 7)); },
                              [](In& in) { return in.ReadRayArray(); }, [](In& in) { return in.ReadRay(); });
  CheckBulkArray<Engine::Matrix4x4>(
      [&](int i) {
        Engine::Matrix4x4 m = CountingMatrix();
        // The changed cell wanders down column 1 with i, so neighbouring matrices differ and a
        // slip by a whole item is noticed.
        m(i % 4, 1) = f(i, 0);
        return m;
      },
      [](In& in) { return in.ReadMatrix4x4Array(); }, [](In& in) { return in.ReadMatrix4x4(); });
}

// Reading a view of bytes where they are behaves as reading a copy of them:
// positions, seeks, peeks, a short ReadBytes, the end of the data, Close.
TEST(BinaryStreams, ViewOfBytesReadsAsACopyDoes) {
  // An int32 7 at 0 to 3, the string "ab" at 4 to 7 (presence, length 2, two letters) and a lone 9
  // at 8.
  const Bytes bytes = {7, 0, 0, 0, 1, 2, 0x61, 0x62, 9};
  auto view = std::make_shared<ByteViewStream>(bytes);
  view->Seek(0, SeekOrigin::Begin);
  PCBinaryLoadStream in(view);
  EXPECT_EQ(in.BytesLeft(), 9);
  EXPECT_EQ(in.PeekInt(), 7);
  EXPECT_EQ(in.ReadInt(), 7);
  EXPECT_EQ(in.Position(), 4);
  EXPECT_EQ(in.ReadString(), std::optional<std::string>("ab"));
  // Three back from the end of nine bytes is 6, the first letter of the string.
  EXPECT_EQ(in.Seek(-3, SeekOrigin::End), 6);
  // Ten bytes are asked for and three are there: ReadBytes returns those, whereas the typed read
  // after it throws.
  EXPECT_EQ(in.ReadBytes(10), (Bytes{0x61, 0x62, 9}));
  EXPECT_THROW(in.ReadByte(), EndOfStreamException);
  // Seeking past the end is allowed. BytesLeft then says 0, not 9 - 20 = -11, and the failure
  // comes with the next read.
  EXPECT_EQ(in.Seek(20, SeekOrigin::Begin), 20);
  EXPECT_EQ(in.BytesLeft(), 0);
  EXPECT_THROW(in.ReadInt(), EndOfStreamException);
  EXPECT_EQ(in.Seek(1, SeekOrigin::Begin), 1);
  EXPECT_EQ(in.ReadByte(), 0);
  // The view is for reading alone; a write must not reach the bytes it looks at.
  EXPECT_THROW(view->Write(bytes), Engine::NotSupportedException);
  // Closing the reader closes the stream beneath it, which is why the view can't be read
  // afterwards.
  in.Close();
  EXPECT_THROW(in.BytesLeft(), Engine::InvalidOperationException);
  EXPECT_FALSE(view->CanRead());
}

// A value is read whole from the bytes at hand, or field by field where it
// straddles the reader's buffer: both read the same. Cut short anywhere, every
// read fails with EndOfStreamException, whether the bytes are buffered or viewed.
TEST(BinaryStreams, ValuesAcrossTheBufferEdgeAndCutShort) {
  const Engine::Vector3 v(1.5f, -2.0f, 3.25f);
  const Engine::Matrix4x4 m = CountingMatrix();
  const std::vector<std::int32_t> ints = {1, -2, 3};
  const auto write = [&](std::size_t pad) {
    return Save([&](BinarySaveStream& s) {
      // The filler moves everything after it: a Vector3 of 12 bytes, a matrix of 64, an int array
      // of 4 + 12, a string of 1 + 1 + 3 and a record.
      s.WriteBytes(Bytes(pad, 0xEE));
      s.Write(v);
      s.Write(m);
      s.Write(ints);
      s.Write("abc");
      s.Write(Price(7, CurrencyType::Coin));
    });
  };
  // Small reads fill the buffer from the start, so the values meet its edge.
  const auto skip = [](PCBinaryLoadStream& in, std::size_t pad) {
    for (std::size_t i = 0; i < pad; ++i) in.ReadByte();
  };
  // Reads in the order write used; any change there has to be made here too.
  const auto read = [](PCBinaryLoadStream& in) {
    const Engine::Vector3 v2 = in.ReadVector3();
    const Engine::Matrix4x4 m2 = in.ReadMatrix4x4();
    const std::vector<std::int32_t> ints2 = in.ReadIntArray();
    const std::optional<std::string> text = in.ReadString();
    const Price price = in.ReadSavable<Price>(&Price::CreatePrice);
    return std::make_tuple(v2, m2, ints2, text, price.Count);
  };
  // The second reader views the bytes given here, so the caller has to keep them alive as long as
  // the list.
  const auto streams = [](const Bytes& bytes) {
    std::vector<std::unique_ptr<PCBinaryLoadStream>> both;
    both.push_back(std::make_unique<PCBinaryLoadStream>(std::make_shared<MemoryStream>(bytes)));
    both.push_back(std::make_unique<PCBinaryLoadStream>(std::make_shared<ByteViewStream>(bytes)));
    return both;
  };
  // At pad 8100 the vector, matrix and int array, 92 bytes together, end exactly at 8192. Each
  // further pad pushes them one byte on, so byte 8192 falls at every place inside them until, at
  // the last pad, the vector starts on it.
  for (std::size_t pad = 8100; pad <= 8192; ++pad) {
    const Bytes bytes = write(pad);
    for (const auto& stream : streams(bytes)) {
      PCBinaryLoadStream& in = *stream;
      skip(in, pad);
      const auto [v2, m2, ints2, text, count] = read(in);
      EXPECT_TRUE(v2.x == v.x && v2.y == v.y && v2.z == v.z) << pad;
      for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_EQ(m2(r, c), m(r, c)) << pad;
      }
      EXPECT_EQ(ints2, ints) << pad;
      EXPECT_EQ(text, std::optional<std::string>("abc")) << pad;
      EXPECT_EQ(count, 7) << pad;
      EXPECT_EQ(in.BytesLeft(), 0) << pad;
    }
  }
  for (const std::size_t pad : {std::size_t{0}, std::size_t{8180}}) {
    const Bytes bytes = write(pad);
    // Cuts start at pad, so skip still succeeds and the failure falls within read. They stop short
    // of the full size, so at least one byte is missing each time.
    for (std::size_t cut = pad; cut < bytes.size(); ++cut) {
      // Declared outside the reader loop because one of the two readers looks straight into it.
      const Bytes cutBytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
      for (const auto& stream : streams(cutBytes)) {
        PCBinaryLoadStream& in = *stream;
        skip(in, pad);
        EXPECT_THROW(read(in), EndOfStreamException) << pad << " cut at " << cut;
      }
    }
  }
}

TEST(BinaryStreams, MemoryStreamWritesOverAndPastItsEnd) {
  MemoryStream memory;
  memory.Write(Bytes{1, 2, 3});
  // From position 1 the four bytes replace the 2 and the 3 and then extend the stream to five
  // bytes.
  memory.Seek(1, SeekOrigin::Begin);
  memory.Write(Bytes{8, 9, 10, 11});
  // Two past the end: the next write fills the gap at 5 and 6 with zeros.
  memory.Seek(7, SeekOrigin::Begin);
  memory.Write(Bytes{5});
  EXPECT_EQ(memory.ToArray(), (Bytes{1, 8, 9, 10, 11, 0, 0, 5}));
}

TEST(BinaryGolden, NestedRecordsAndRecordArrays) {
  const Bytes bytes = Save([](BinarySaveStream& s) {
    s.Write(MakeProfile("ab", Price(3, CurrencyType::Coin), {9}));
    s.Write(std::shared_ptr<Profile>());
    // Three slots: a record, an empty one, and a record that is present but whose UserId is null.
    s.Write(std::vector<std::shared_ptr<Profile>>{MakeProfile("a", {}, {}), nullptr, MakeProfile(std::nullopt, {}, {})});
    s.Write(std::vector<std::shared_ptr<Profile>>{});
    s.Write(std::vector<Price>{Price(7, CurrencyType::Gem)});
  });
  EXPECT_EQ(bytes, Testing::ReadGoldenHex("binary_records.hex"));

  PCBinaryLoadStream in = Load(bytes);
  auto p = in.ReadSavable<Profile>(&Profile::CreateProfile);
  EXPECT_EQ(p->UserId, std::optional<std::string>("ab"));
  EXPECT_EQ(p->Cost, Price(3, CurrencyType::Coin));
  EXPECT_EQ(p->Scores, std::vector<std::int32_t>{9});
  // An empty slot reads as a fresh record straight from the factory.
  auto fresh = in.ReadSavable<Profile>(&Profile::CreateProfile);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->UserId, std::optional<std::string>("Default"));
  auto array = in.ReadSavableArray<Profile>(&Profile::CreateProfile);
  ASSERT_EQ(array.size(), 3u);
  EXPECT_EQ(array[0]->UserId, std::optional<std::string>("a"));
  EXPECT_EQ(array[1]->UserId, std::optional<std::string>("Default"));
  // The record itself was present, so its null id is kept. The empty slot before it gives
  // "Default" instead.
  EXPECT_EQ(array[2]->UserId, std::nullopt);
  EXPECT_TRUE(in.ReadSavableArray<Profile>(&Profile::CreateProfile).empty());
  EXPECT_EQ(in.ReadSavableArray<Price>(&Price::CreatePrice), std::vector<Price>{Price(7, CurrencyType::Gem)});
}

// A record's static factory, a lambda with state and a stored
// CreateIStreamable all fill the slots alike, the factory called once a slot
// (an empty one too) after its presence byte; a factory that hands back no
// record is refused.
TEST(BinaryStreams, EveryKindOfFactoryFillsTheSlots) {
  const Bytes bytes = Save([](BinarySaveStream& s) {
    s.Write(std::vector<std::shared_ptr<Profile>>{MakeProfile("a", {}, {}), nullptr, MakeProfile("c", {}, {})});
    s.Write(std::vector<Price>{Price(1, CurrencyType::Gem), Price(2, CurrencyType::Coin)});
  });
  const auto ids = [](const std::vector<std::shared_ptr<Profile>>& profiles) {
    std::vector<std::optional<std::string>> out;
    // A missing record turns into a text that fails the comparison, where following the null
    // pointer would crash the test.
    for (const auto& p : profiles) out.push_back(p ? p->UserId : std::optional<std::string>("(none)"));
    return out;
  };
  const std::vector<std::optional<std::string>> expected = {"a", "Default", "c"};
  const std::vector<Price> prices = {Price(1, CurrencyType::Gem), Price(2, CurrencyType::Coin)};

  PCBinaryLoadStream byPointer = Load(bytes);
  EXPECT_EQ(ids(byPointer.ReadSavableArray<Profile>(&Profile::CreateProfile)), expected);
  EXPECT_EQ(byPointer.ReadSavableArray<Price>(&Price::CreatePrice), prices);

  PCBinaryLoadStream byLambda = Load(bytes);
  std::vector<std::int64_t> madeAt;
  // The reader calls this while it is in the middle of the array, so Position tells how far it had
  // read when it asked for each record.
  auto counting = [&] {
    madeAt.push_back(byLambda.Position());
    return std::make_shared<Profile>();
  };
  EXPECT_EQ(ids(byLambda.ReadSavableArray<Profile>(counting)), expected);
  // Each call comes just after its slot's presence byte: the first after the
  // count and that byte, the third one byte after the empty second.
  ASSERT_EQ(madeAt.size(), 3u);
  EXPECT_EQ(madeAt[0], 5);
  // The length of the first record's body is left open here; it is enough that the second call
  // comes later.
  EXPECT_GT(madeAt[1], madeAt[0]);
  EXPECT_EQ(madeAt[2], madeAt[1] + 1);
  EXPECT_EQ(byLambda.ReadSavableArray<Price>([] { return Price::CreatePrice(); }), prices);

  PCBinaryLoadStream byStored = Load(bytes);
  const CreateIStreamable<Profile> stored = &Profile::CreateProfile;
  EXPECT_EQ(ids(byStored.ReadSavableArray<Profile>(stored)), expected);
  const CreateIStreamable<Price> storedPrice = &Price::CreatePrice;
  EXPECT_EQ(byStored.ReadSavableArray<Price>(storedPrice), prices);

  PCBinaryLoadStream none = Load(bytes);
  // Written out instead of EXPECT_THROW so that the message can be checked too. ADD_FAILURE is
  // reached when nothing is thrown.
  try {
    none.ReadSavableArray<Profile>([] { return std::shared_ptr<Profile>(); });
    ADD_FAILURE() << "a factory without a record was taken";
  } catch (const Engine::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "The record factory returned no record.");
  }
}

TEST(BinaryStreams, ReadSavableIntoExistingRecord) {
  const Bytes bytes = Save([](BinarySaveStream& s) {
    s.Write(MakeProfile("x", {}, {}));
    s.Write(std::shared_ptr<Profile>());
  });
  PCBinaryLoadStream in = Load(bytes);
  auto target = Profile::CreateProfile();
  // The record passed in is filled and handed back: the same pointer, not a new one.
  EXPECT_EQ(in.ReadSavable(target), target);
  EXPECT_EQ(target->UserId, std::optional<std::string>("x"));
  auto untouched = MakeProfile("keep", {}, {});
  // An empty slot leaves an existing record alone. With a factory the same byte would have given a
  // fresh "Default" profile.
  in.ReadSavable(untouched);
  EXPECT_EQ(untouched->UserId, std::optional<std::string>("keep"));
}

// A golden file and the width of its length fields. The bytes themselves don't tell the width, so
// writer and reader have to be given the same one.
struct TaggedCase {
  const char* golden;
  TagLength width;
};

class TaggedGolden : public ::testing::TestWithParam<TaggedCase> {};

TEST_P(TaggedGolden, WritesAndReadsTheBody) {
  SaveData data(GetParam().width);
  data.ActiveProfileIndex = 1;
  data.Profiles = {MakeProfile("a", {}, {})};
  const Bytes bytes = Save([&](BinarySaveStream& s) { data.Save(s); });
  EXPECT_EQ(bytes, Testing::ReadGoldenHex(GetParam().golden));

  SaveData back(GetParam().width);
  PCBinaryLoadStream in = Load(bytes);
  back.Load(in);
  EXPECT_EQ(back.ActiveProfileIndex, 1);
  ASSERT_EQ(back.Profiles.size(), 1u);
  EXPECT_EQ(back.Profiles[0]->UserId, std::optional<std::string>("a"));
  // Loading has just set the record's fields, yet must not leave it marked as changed.
  EXPECT_FALSE(back.IsDirty());
  EXPECT_EQ(in.BytesLeft(), 0);
}

// The same record under three widths, with length fields of one, two and four bytes, hence a
// golden for each.
INSTANTIATE_TEST_SUITE_P(Widths, TaggedGolden,
                         ::testing::Values(TaggedCase{"tagged_u8.hex", TagLength::Byte},
                                           TaggedCase{"tagged_u16.hex", TagLength::UShort},
                                           TaggedCase{"tagged_u32.hex", TagLength::UInt}));

TEST(TaggedBody, UnknownFieldIsSkippedByItsLength) {
  SaveData writer;
  writer.ActiveProfileIndex = 1;
  writer.Extra = "hi";
  writer.Profiles = {MakeProfile("a", {}, {})};
  const Bytes bytes = Save([&](BinarySaveStream& s) { writer.Save(s); });
  EXPECT_EQ(bytes, Testing::ReadGoldenHex("tagged_unknown.hex"));

  SaveData older;  // does not know field 5
  PCBinaryLoadStream in = Load(bytes);
  older.Load(in);
  EXPECT_EQ(older.ActiveProfileIndex, 1);
  EXPECT_EQ(older.Extra, std::nullopt);
  ASSERT_EQ(older.Profiles.size(), 1u);

  SaveData newer;
  // The flag matters for loading: the writer above left it unset, and its Extra was saved all the
  // same.
  newer.knowsExtra = true;
  PCBinaryLoadStream in2 = Load(bytes);
  newer.Load(in2);
  EXPECT_EQ(newer.Extra, std::optional<std::string>("hi"));
}

TEST(TaggedBody, TruncatedBodyEndsTheLoopWithoutError) {
  SaveData data;
  PCBinaryLoadStream in = Load(Testing::ReadGoldenHex("tagged_truncated.hex"));
  EXPECT_NO_THROW(data.Load(in));
  // The first field was complete and keeps its value. The profiles were cut off and stay empty,
  // and the end of the data is no error here as it would be for a plain read.
  EXPECT_EQ(data.ActiveProfileIndex, 1);
  EXPECT_TRUE(data.Profiles.empty());
  EXPECT_FALSE(data.IsDirty());
}

// A damaged 32-bit length can point further than a byte stream can seek; that
// field still ends the body like any other field cut off by the end of the data.
TEST(TaggedBody, LengthBeyondAnySeekableOffsetEndsTheBody) {
  // Field 1 claims 4294967295 bytes, while just the four of the int32 7 follow. That 7 still has
  // to arrive.
  const Bytes bytes = {0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x07, 0x00, 0x00, 0x00};
  SaveData data(TagLength::UInt);
  PCBinaryLoadStream in = Load(bytes);
  EXPECT_NO_THROW(data.Load(in));
  EXPECT_EQ(data.ActiveProfileIndex, 7);
  EXPECT_FALSE(data.IsDirty());
}

TEST(TaggedBody, FieldReaderThatReadsTooLittleOrTooMuchResumesAfterTheField) {
  const Bytes bytes = Save([](BinarySaveStream& s) {
    TaggedBodyWriter w(s);
    // Eight bytes, of which the reader below takes one. The 42 of the next field comes out right
    // only if the seven unread bytes are stepped over.
    w.Field(3, [](BinarySaveStream& v) { v.Write(std::int64_t{-1}); });
    w.Field(4, [](BinarySaveStream& v) { v.Write(std::int32_t{42}); });
    w.End();
  });
  std::vector<int> seen;
  PCBinaryLoadStream in = Load(bytes);
  TaggedBodyReader::Read(in, [&](std::uint8_t id, BinaryLoadStream& s) {
    seen.push_back(id);
    if (id == 3) s.ReadByte();           // reads less than the field
    if (id == 4) seen.push_back(s.ReadInt());
  });
  EXPECT_EQ(seen, (std::vector<int>{3, 4, 42}));
}

// Bodies far larger than the streams' buffers, with peeks and skips across them.
TEST(TaggedBody, LargeBodiesAcrossBufferBoundaries) {
  const Bytes bytes = Save([](BinarySaveStream& s) {
    TaggedBodyWriter w(s);
    for (int i = 1; i <= 200; ++i) {
      w.Field(static_cast<std::uint8_t>(i), [&](BinarySaveStream& v) {
        v.Write(std::int32_t{i});
        // The filler's size varies with i: 37 bytes at 1, 1480 at 40, 17 at 41. Field borders
        // therefore meet the buffers' edges at many different places.
        v.WriteBytes(Bytes(static_cast<std::size_t>(i * 37 % 1500), static_cast<std::uint8_t>(i)));
      });
    }
    w.End();
  });
  std::vector<int> seen;
  PCBinaryLoadStream in = Load(bytes);
  TaggedBodyReader::Read(in, [&](std::uint8_t id, BinaryLoadStream& s) {
    if (id % 3 == 0) return;  // skipped unread
    // Both peeks give the id: the int is little-endian and ids up to 200 fit its first byte.
    EXPECT_EQ(s.PeekInt(), id);
    EXPECT_EQ(s.PeekByte(), id);
    seen.push_back(s.ReadInt());
    // The uint8_t id is promoted to int before the product, so 200 * 37 is 7400 and not cut to a
    // byte; the remainder 1400 matches what was written.
    const Bytes rest = s.ReadBytes(id * 37 % 1500);
    EXPECT_TRUE(std::all_of(rest.begin(), rest.end(), [&](std::uint8_t b) { return b == id; }));
  });
  // 66 of the ids 1 to 200 are multiples of 3 and were skipped, which leaves 134.
  EXPECT_EQ(seen.size(), 134u);
  EXPECT_EQ(in.BytesLeft(), 0);
  EXPECT_EQ(in.Position(), static_cast<std::int64_t>(bytes.size()));
}

TEST(TaggedBody, LongestValueFitsAndOneMoreFailsOnWrite) {
  const Bytes exact = Save([](BinarySaveStream& s) {
    TaggedBodyWriter w(s);
    w.Field(1, [](BinarySaveStream& v) { v.WriteBytes(Bytes(65535, 0xAA)); });
    w.End();
  });
  // Byte 0 is the field's id, and the two length bytes of the default width follow it: 65535 is FF
  // FF.
  EXPECT_EQ(exact[1], 0xFF);
  EXPECT_EQ(exact[2], 0xFF);
  EXPECT_THROW(Save([](BinarySaveStream& s) {
                 TaggedBodyWriter w(s);
                 // 65536 has no form in two bytes. Cut down to them it would read as length 0, so
                 // the write has to fail; 256 in a one-byte length below is the same case.
                 w.Field(1, [](BinarySaveStream& v) { v.WriteBytes(Bytes(65536, 0xAA)); });
               }),
               Engine::InvalidOperationException);
  EXPECT_THROW(Save([](BinarySaveStream& s) {
                 TaggedBodyWriter w(s, TagLength::Byte);
                 w.Field(1, [](BinarySaveStream& v) { v.WriteBytes(Bytes(256, 0xAA)); });
               }),
               Engine::InvalidOperationException);
}

// Every damaged form of the goldens ends in an error or a partial record, never
// a crash, a hang or a huge allocation (the sanitizers watch the rest).
TEST(BinaryDamage, EveryTruncationOfEveryGolden) {
  for (const char* name : {"binary_records.hex", "tagged_u16.hex", "tagged_unknown.hex", "binary_strings.hex"}) {
    const Bytes golden = Testing::ReadGoldenHex(name);
    // Starts with no data at all and stops one byte short of the whole.
    for (std::size_t n = 0; n < golden.size(); ++n) {
      const Bytes cut(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(n));
      PCBinaryLoadStream in = Load(cut);
      try {
        SaveData data;
        data.Load(in);  // tagged: never throws for an end of data
        // The same bytes are now read as an untagged record and an array, which they need not be.
        // Any Engine::Exception is a fair outcome; an exception of another kind escapes the catch
        // and fails the test.
        in.Seek(0, SeekOrigin::Begin);
        in.ReadSavable<Profile>(&Profile::CreateProfile);
        in.ReadSavableArray<Profile>(&Profile::CreateProfile);
      } catch (const Engine::Exception&) {
      }
    }
  }
}

TEST(BinaryDamage, FlippedBytes) {
  const Bytes golden = Testing::ReadGoldenHex("tagged_u16.hex");
  for (std::size_t i = 0; i < golden.size(); ++i) {
    // The lowest bit, the highest bit and the whole byte: a small change to a number, a large one,
    // and a different value altogether.
    for (const std::uint8_t mask : {0x01, 0x80, 0xFF}) {
      Bytes damaged = golden;
      damaged[i] ^= mask;
      PCBinaryLoadStream in = Load(damaged);
      SaveData data;
      try {
        // The result isn't checked, since a changed byte can still make a valid record with other
        // contents.
        data.Load(in);
      } catch (const Engine::Exception&) {
      }
    }
  }
}

TEST(BinaryDamage, CountsLargerThanTheBytesLeftFailBeforeAllocating) {
  // The count is 2147483647 with two bytes behind it. Even an item of one byte can't be there that
  // often, so the count can be refused before memory is set aside for it.
  const Bytes hugeCount = {0xFF, 0xFF, 0xFF, 0x7F, 0x01, 0x02};
  EXPECT_THROW(Load(hugeCount).ReadIntArray(), EndOfStreamException);
  EXPECT_THROW(Load(hugeCount).ReadStringArray(), EndOfStreamException);
  EXPECT_THROW(Load(hugeCount).ReadMatrix4x4Array(), EndOfStreamException);
  EXPECT_THROW(Load(hugeCount).ReadSavableArray<Profile>(&Profile::CreateProfile), EndOfStreamException);
  // A byte array returns what is there.
  EXPECT_EQ(Load(hugeCount).ReadByteArray(), (Bytes{0x01, 0x02}));
  // Negative counts.
  const Bytes negative = {0xFF, 0xFF, 0xFF, 0xFF};
  // A count of -1 is refused for an int array, while a byte array takes it as empty.
  EXPECT_THROW(Load(negative).ReadIntArray(), OverflowException);
  EXPECT_TRUE(Load(negative).ReadByteArray().empty());
  // A string longer than the data, and a length of more than five groups.
  EXPECT_THROW(Load({0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x07}).ReadString(), EndOfStreamException);
  // The fifth group still announces another one, which no 32-bit length needs.
  EXPECT_THROW(Load({0x01, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}).ReadString(), Engine::FormatException);
  // Five groups giving 4294967295: within 32 bits but beyond int32, so the form is refused. The
  // length just before, ending in 07, is 2147483647; it is accepted as a number and fails for want
  // of data.
  EXPECT_THROW(Load({0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}).ReadString(), Engine::FormatException);
  // A fifth group past 32 bits would wrap to a short length (here 0) instead of failing.
  EXPECT_THROW(Load({0x01, 0x80, 0x80, 0x80, 0x80, 0x10, 0x61}).ReadString(), Engine::FormatException);
}

// A value record far larger in memory than the one byte of data its slot takes.
struct Heavy final : IStreamable {
  static constexpr bool IsValueRecord = true;
  // Held inside the object, so each item of a vector takes at least 4096 bytes.
  std::array<std::uint8_t, 4096> payload{};
  void Save(IXmlElement&, XmlSaveStream&) const override {}
  void Save(BinarySaveStream&) const override {}
  void Load(IXmlElement&, XmlLoadStream&) override {}
  void Load(BinaryLoadStream&) override {}
};

// Counts the data can hold, of items that take far more memory than their data:
// past the budget the read fails before allocating, not after gigabytes.
TEST(BinaryDamage, ItemsFarLargerThanTheirDataHaveABudget) {
  auto counted = [](std::int32_t count) {
    // The count, then one zero byte for each item. There are enough bytes for the count to be
    // believable, so the memory budget is what has to stop it.
    Bytes data = Save([&](BinarySaveStream& s) { s.Write(count); });
    data.resize(data.size() + static_cast<std::size_t>(count), 0x00);  // empty slots, empty strings
    return data;
  };
  // An item costs its size less the one byte of data it came from. The division rounds down, so
  // one item more than this is over the limit.
  constexpr auto kHeavyBudget = BinaryLoadStream::MaxExtraItemBytes / static_cast<std::int64_t>(sizeof(Heavy) - 1);
  EXPECT_EQ(Load(counted(1000)).ReadSavableArray<Heavy>([] { return Heavy{}; }).size(), 1000u);
  EXPECT_THROW(Load(counted(static_cast<std::int32_t>(kHeavyBudget + 1))).ReadSavableArray<Heavy>([] { return Heavy{}; }),
               Engine::FormatException);
  // Strings: each byte of data a string object.
  constexpr auto kStringBudget =
      BinaryLoadStream::MaxExtraItemBytes / static_cast<std::int64_t>(sizeof(std::optional<std::string>) - 1);
  EXPECT_THROW(Load(counted(static_cast<std::int32_t>(kStringBudget + 1))).ReadStringArray(), Engine::FormatException);
  // The budget is the stream's: two arrays of half the budget and a bit fail on the second.
  Bytes twice = counted(static_cast<std::int32_t>(kHeavyBudget / 2 + 1));
  // A separate copy, because inserting a vector's own range into itself is not allowed: growing
  // would invalidate the iterators being read.
  const Bytes again = twice;
  twice.insert(twice.end(), again.begin(), again.end());
  PCBinaryLoadStream in = Load(twice);
  EXPECT_NO_THROW(in.ReadSavableArray<Heavy>([] { return Heavy{}; }));
  // Each half alone fits, but twice kHeavyBudget / 2 + 1 is more than kHeavyBudget, so this fails
  // only if the first read's use was remembered.
  EXPECT_THROW(in.ReadSavableArray<Heavy>([] { return Heavy{}; }), Engine::FormatException);
}

// A record that nests itself: damaged data could nest it without end.
class Chain final : public IStreamable {
 public:
  std::shared_ptr<Chain> next;
  void Save(IXmlElement&, XmlSaveStream&) const override {}
  // A saved chain is nothing but presence bytes: 01 01 00 is a record whose next is a record with
  // an empty next.
  void Save(BinarySaveStream& s) const override { s.Write(next); }
  void Load(IXmlElement&, XmlLoadStream&) override {}
  void Load(BinaryLoadStream& s) override {
    // Loading calls itself through ReadSavable, one level for each 01. An empty slot ends it with
    // a fresh Chain, whose own next is null.
    next = s.ReadSavable<Chain>(CreateIStreamable<Chain>([] { return std::make_shared<Chain>(); }));
  }
};

TEST(BinaryDamage, OverDeepNestingIsRefused) {
  // As many nested records as bytes. Each level uses stack, so without a limit the recursion would
  // run out of it.
  const Bytes deep(100000, 0x01);
  PCBinaryLoadStream in = Load(deep);
  EXPECT_THROW(in.ReadSavable<Chain>([] { return std::make_shared<Chain>(); }), Engine::FormatException);
  // Within the limit it reads.
  Bytes fine(BinaryLoadStream::MaxDepth - 1, 0x01);
  // The empty slot closes the chain, so the data ends neatly after MaxDepth - 1 records.
  fine.push_back(0x00);
  PCBinaryLoadStream ok = Load(fine);
  EXPECT_NO_THROW(ok.ReadSavable<Chain>([] { return std::make_shared<Chain>(); }));
}

// A refused or cut-short nesting gives its depth back: a reader that goes on
// after the error (as tagged bodies do) may nest as deep as ever.
TEST(BinaryDamage, NestingDepthIsGivenBackAfterAFailedLoad) {
  Bytes bytes(BinaryLoadStream::MaxDepth + 1, 0x01);  // one level too deep
  const std::size_t second = bytes.size();
  bytes.insert(bytes.end(), BinaryLoadStream::MaxDepth - 1, 0x01);  // the deepest that reads
  bytes.push_back(0x00);
  const std::size_t cut = bytes.size();
  bytes.insert(bytes.end(), 10, 0x01);  // cut short by the end of the data
  PCBinaryLoadStream in = Load(bytes);
  const auto chain = [] { return std::make_shared<Chain>(); };
  // Repeating the round lets leftovers add up: if a failed load kept even one level, the deepest
  // chain that reads would soon be refused.
  for (int round = 0; round < 3; ++round) {
    in.Seek(0, SeekOrigin::Begin);
    EXPECT_THROW(in.ReadSavable<Chain>(chain), Engine::FormatException) << round;
    in.Seek(static_cast<std::int64_t>(cut), SeekOrigin::Begin);
    EXPECT_THROW(in.ReadSavable<Chain>(chain), EndOfStreamException) << round;
    // The good chain comes last in the round, so it has both kinds of failure behind it.
    in.Seek(static_cast<std::int64_t>(second), SeekOrigin::Begin);
    EXPECT_NO_THROW(in.ReadSavable<Chain>(chain)) << round;
    // It must stop right after its closing 00, where the cut-short chain begins.
    EXPECT_EQ(in.Position(), static_cast<std::int64_t>(cut)) << round;
  }
}

// Offsets may come from stored data: one that would take the position before
// the start or past 64 bits is refused, and the position stays.
TEST(BinaryStreams, SeeksOutsideThePositionRangeAreRefused) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  PCBinaryLoadStream in = Load({1, 2, 3});
  in.ReadByte();
  MemoryStream memory({1, 2, 3});
  memory.Seek(1, SeekOrigin::Begin);
  // Both streams stand at 1 of 3 bytes. From there kMax would overflow, and the small offsets give
  // 1 - 2 and 3 - 4, both -1.
  const struct {
    std::int64_t offset;
    SeekOrigin origin;
  } cases[] = {{kMax, SeekOrigin::Current}, {kMax, SeekOrigin::End}, {kMin, SeekOrigin::Current},
               {kMin, SeekOrigin::Begin},   {-2, SeekOrigin::Current}, {-4, SeekOrigin::End}};
  for (const auto& c : cases) {
    EXPECT_THROW(in.Seek(c.offset, c.origin), IOException) << c.offset;
    EXPECT_THROW(memory.Seek(c.offset, c.origin), IOException) << c.offset;
  }
  // Still the second byte, after six refused seeks.
  EXPECT_EQ(in.ReadByte(), 2);
  EXPECT_EQ(memory.Position(), 1);
}

TEST(BinaryStreams, InvalidUtf8FailsOnWriteAndIsRepairedOnRead) {
  // These three bytes would encode the surrogate U+D800, which UTF-8 does not allow.
  EXPECT_THROW(Save([](BinarySaveStream& s) { s.Write("\xED\xA0\x80"); }), Engine::ArgumentException);
  PCBinaryLoadStream in = Load({0x01, 0x02, 0x61, 0xFF});
  // The bad byte FF is replaced by U+FFFD, three bytes in UTF-8, so the text read is longer than
  // its data.
  EXPECT_EQ(in.ReadString(), std::optional<std::string>("a\xEF\xBF\xBD"));
  const char* none = nullptr;
  EXPECT_EQ(Save([&](BinarySaveStream& s) { s.Write(none); }), std::vector<std::uint8_t>{0x00});
}

// Strings are checked in words: a bad byte at any place of any length is
// still found (repaired on read, refused on write), and ASCII of every length
// reads and writes as it was.
TEST(BinaryStreams, BadByteAtEveryPlaceOfShortStringsIsRepaired) {
  for (std::size_t length = 1; length <= 40; ++length) {
    // The round where at equals length changes nothing and so covers the valid string of that
    // length.
    for (std::size_t at = 0; at <= length; ++at) {
      std::string text(length, 'a');
      if (at < length) text[at] = '\xFF';
      // Lengths up to 40 are below 128 and fit one length byte.
      Bytes bytes = {0x01, static_cast<std::uint8_t>(length)};
      bytes.insert(bytes.end(), text.begin(), text.end());
      std::string expected = text;
      if (at < length) expected.replace(at, 1, "\xEF\xBF\xBD");
      PCBinaryLoadStream in = Load(bytes);
      EXPECT_EQ(in.ReadString(), std::optional<std::string>(expected)) << length << " " << at;
      if (at < length) {
        EXPECT_THROW(Save([&](BinarySaveStream& s) { s.Write(text); }), Engine::ArgumentException) << length << " " << at;
      } else {
        EXPECT_EQ(Save([&](BinarySaveStream& s) { s.Write(text); }), bytes) << length;
      }
    }
  }
}

// A string goes into the write buffer whole when it fits, else piece by piece:
// at every place about the buffer's end (8192 bytes) its form is the same, and
// the value after it follows.
TEST(BinaryStreams, StringsAcrossTheWriteBufferEdgeKeepTheirForm) {
  // 127 and 128 lie on either side of the step from one length byte to two, 16384 is the first
  // length with three, and the last two lengths are larger than the whole buffer.
  for (const std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{127}, std::size_t{128},
                                   std::size_t{300}, std::size_t{16384}, std::size_t{20000}}) {
    const std::string text(length, 'q');
    Bytes form = {0x01};
    // Builds the length independently of the stream, seven bits at a time from the lowest: 300
    // gives 0x2C with the high bit set, AC, then 300 >> 7 = 02.
    for (std::size_t n = length; ; n >>= 7) {
      form.push_back(static_cast<std::uint8_t>(n < 0x80 ? n : (n & 0x7F) | 0x80));
      if (n < 0x80) break;
    }
    form.insert(form.end(), text.begin(), text.end());
    // The int32 after the string, low byte first. It shows that the writer carries on at the right
    // place.
    form.insert(form.end(), {0x78, 0x56, 0x34, 0x12});
    // For strings that can fit, the first pad leaves the whole form a few bytes of room before
    // 8192, and the last pad starts it beyond. Longer ones can't fit whole, so their start is
    // simply moved across the edge from 8180.
    const std::size_t nearest = length + 10 < 8192 ? 8192 - length - 10 : 8180;
    for (std::size_t pad = nearest; pad <= 8193; ++pad) {
      const Bytes bytes = Save([&](BinarySaveStream& s) {
        s.WriteBytes(Bytes(pad, 0xEE));
        s.Write(text);
        s.Write(std::int32_t{0x12345678});
      });
      ASSERT_EQ(bytes.size(), pad + form.size()) << length << " " << pad;
      EXPECT_TRUE(std::equal(form.begin(), form.end(), bytes.begin() + static_cast<std::ptrdiff_t>(pad)))
          << length << " " << pad;
    }
  }
}

// Once closed, a save stream refuses every kind of write and leaves the bytes
// it handed on as they were.
TEST(BinaryStreams, WritesAfterCloseAreRefused) {
  // One entry for each route into the stream. The empty and null strings are there because a write
  // with no text in it must be refused as well.
  const std::vector<std::pair<const char*, std::function<void(BinarySaveStream&)>>> writes = {
      {"byte", [](BinarySaveStream& s) { s.Write(std::uint8_t{1}); }},
      {"bool", [](BinarySaveStream& s) { s.Write(true); }},
      {"int", [](BinarySaveStream& s) { s.Write(std::int32_t{1}); }},
      {"long", [](BinarySaveStream& s) { s.Write(std::int64_t{1}); }},
      {"double", [](BinarySaveStream& s) { s.Write(1.0); }},
      {"string", [](BinarySaveStream& s) { s.Write("text"); }},
      {"empty string", [](BinarySaveStream& s) { s.Write(""); }},
      {"null string", [](BinarySaveStream& s) { s.Write(static_cast<const char*>(nullptr)); }},
      {"bytes", [](BinarySaveStream& s) { s.WriteBytes(Bytes{1, 2}); }},
      {"vector", [](BinarySaveStream& s) { s.Write(Engine::Vector3(1, 2, 3)); }},
      {"array", [](BinarySaveStream& s) { s.Write(std::vector<float>{1, 2}); }},
      {"record", [](BinarySaveStream& s) { s.Write(Price(1, CurrencyType::Gem)); }},
  };
  for (const auto& [what, write] : writes) {
    // A fresh pair for each kind, so that one refusal can't influence the next.
    auto memory = std::make_shared<MemoryStream>();
    PCBinarySaveStream out(memory);
    out.Write(std::int32_t{7});
    out.Close();
    EXPECT_THROW(write(out), Engine::InvalidOperationException) << what;
    EXPECT_EQ(memory->ToArray(), (Bytes{7, 0, 0, 0})) << what;
  }
}

// googletest builds a new fixture for each test, so each has a folder_ object of its own.
class TempDir : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder_ / name; }
  Engine::Testing::TempFolder folder_;
};

using FileStreams = TempDir;

TEST_F(FileStreams, ConstructorsAndMessages) {
  // Returns the text of the exception, or "no error", so a constructor that wrongly succeeds shows
  // up as a plain mismatch.
  const auto message = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  // Messages are compared letter for letter, so a change of wording in the streams has to be made
  // here too.
  EXPECT_EQ(message([] { PCBinarySaveStream s("", false); }), "Invalie fileName.");
  EXPECT_EQ(message([] { PCBinaryLoadStream s(""); }), "Invalie fileName.");
  EXPECT_THROW(PCBinaryLoadStream(Path("missing")), FileNotFoundException);
  EXPECT_THROW(PCBinarySaveStream(std::shared_ptr<Stream>()), Engine::ArgumentNullException);
  EXPECT_EQ(message([] { PCBinarySaveStream s(std::shared_ptr<Stream>{}); }), "Stream is null.");
  // The false makes a stream that can't be written. This, like the closed one below, is found out
  // on construction and not at the first write or read.
  auto readOnly = std::make_shared<MemoryStream>(Bytes{}, false);
  EXPECT_EQ(message([&] { PCBinarySaveStream s(readOnly); }), "Stream is not writable.");
  auto closed = std::make_shared<MemoryStream>();
  closed->Close();
  EXPECT_EQ(message([&] { PCBinaryLoadStream s(closed); }), "Stream is not readable.");

  {
    // The temporary ofstream is destroyed at the end of the statement, so the text is in the file
    // before the save stream meets it.
    std::ofstream(Path("old.bin")) << "old";
  }
  EXPECT_EQ(message([&] { PCBinarySaveStream s(Path("old.bin"), false); }), "Can not overwite file.");
  // The refusal must come before the file is opened for writing, which could already have emptied
  // it.
  std::ifstream kept(Path("old.bin"));
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "old");
}

TEST_F(FileStreams, FileRoundTripAndOverwrite) {
  {
    PCBinarySaveStream out(Path("a.bin"), true);
    // There is no Close here: the destructor has to let go of the file so that the next block can
    // open it again.
    out.Write("first");
  }
  {
    PCBinarySaveStream out(Path("a.bin"), true);
    out.Write(std::int32_t{7});
    out.Write("x");
    out.Close();
    EXPECT_THROW(out.Write(1), Engine::InvalidOperationException);
  }
  PCBinaryLoadStream in(Path("a.bin"));
  // The second stream's 7 comes first, so the earlier "first" was replaced and not added to.
  EXPECT_EQ(in.ReadInt(), 7);
  EXPECT_EQ(in.ReadString(), std::optional<std::string>("x"));
  EXPECT_EQ(in.BytesLeft(), 0);
  EXPECT_THROW(in.ReadByte(), EndOfStreamException);
}

TEST(BinaryStreams, CloseClosesTheCallersStreamYetKeepsItsBytes) {
  auto memory = std::make_shared<MemoryStream>();
  {
    PCBinarySaveStream out(memory);
    // Left to the destructor, which has to hand on the buffered byte and close the stream. The
    // pointer kept outside the block lets the result be looked at.
    out.Write(std::uint8_t{5});
  }
  EXPECT_FALSE(memory->CanWrite());
  EXPECT_EQ(memory->ToArray(), Bytes{5});
}

}  // namespace
}  // namespace Tarvo::Framework::IO
