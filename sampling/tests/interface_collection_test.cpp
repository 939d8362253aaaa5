/*
 * Pins down what callers may rely on in the record and in the collection that owns such records.
 * The tests build small collections from records told apart by their index alone, then look at
 * order, positions and ownership after adding and removing. Positions count from 1, and a call
 * that is refused must leave the collection as it was.
 */
#include "sampling/interface_collection.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace skein {
namespace {

// Returned as a named, modifiable pointer's worth of ownership: Add empties its argument, so the
// callers below first store it in a variable.
std::shared_ptr<CInterface> RecordWithIndex(std::int32_t index) {
    auto record = std::make_shared<CInterface>();
    record->SetInterfaceIndex(index);
    return record;
}

std::vector<std::int32_t> Indexes(const CInterfaces& interfaces) {
    std::vector<std::int32_t> out;
    for (const auto& record : interfaces)
        out.push_back(record->InterfaceIndex());
    return out;
}

TEST(CInterfaceTest, NewRecordHoldsEmptyTextsZerosAndTheZeroDate) {
    // Const, so this also proves that the getters can be called on a read-only record.
    const CInterface record;
    EXPECT_EQ(record.InterfaceName(), "");
    EXPECT_EQ(record.AdapterAddress(), "");
    EXPECT_EQ(record.InterfaceDescription(), "");
    EXPECT_EQ(record.LastChange(), 0.0);
    EXPECT_EQ(record.InterfaceIndex(), 0);
    EXPECT_EQ(record.Speed(), 0);
    EXPECT_EQ(record.OctetsReceived(), 0);
    EXPECT_EQ(record.OctetsSent(), 0);
    EXPECT_EQ(record.OutputQueueLength(), 0);
}

TEST(CInterfacesTest, AddEmptiesTheArgumentAndReturnsTheRecordNowLast) {
    CInterfaces interfaces;
    auto first = RecordWithIndex(1);
    interfaces.Add(first);
    auto second = RecordWithIndex(2);
    // A raw pointer taken before Add, because `second` is null afterwards and could no longer
    // identify the record.
    const CInterface* raw = second.get();

    const auto added = interfaces.Add(second);

    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(added.get(), raw);
    EXPECT_EQ(interfaces.Item(interfaces.Count()).get(), raw);
    // The collection and the returned reference are the only holders left.
    EXPECT_EQ(added.use_count(), 2);
}

TEST(CInterfacesTest, AddRefusesAnEmptyReference) {
    CInterfaces interfaces;
    std::shared_ptr<CInterface> none;
    EXPECT_THROW(interfaces.Add(none), std::invalid_argument);
    // The refusal must come before anything is stored, or iterating would later meet a null
    // record.
    EXPECT_EQ(interfaces.Count(), 0);
}

TEST(CInterfacesTest, ItemCountsFromOneInTheOrderOfAdding) {
    CInterfaces interfaces;
    // The indexes 10 to 12 differ from the positions 1 to 3, so a lookup by index instead of
    // position would fail here.
    for (std::int32_t i = 10; i < 13; ++i) {
        auto record = RecordWithIndex(i);
        interfaces.Add(record);
    }
    EXPECT_EQ(interfaces.Count(), 3);
    EXPECT_EQ(interfaces.Item(1)->InterfaceIndex(), 10);
    EXPECT_EQ(interfaces.Item(3)->InterfaceIndex(), 12);
    EXPECT_EQ(Indexes(interfaces), (std::vector<std::int32_t>{10, 11, 12}));
}

TEST(CInterfacesTest, RemoveMovesTheRecordsBehindUpByOne) {
    CInterfaces interfaces;
    for (std::int32_t i = 1; i <= 4; ++i) {
        auto record = RecordWithIndex(i);
        interfaces.Add(record);
    }
    interfaces.Remove(2);
    EXPECT_EQ(Indexes(interfaces), (std::vector<std::int32_t>{1, 3, 4}));
    EXPECT_EQ(interfaces.Item(2)->InterfaceIndex(), 3);
    // Position 3 is now the last one and holds index 4, so this covers removal at the end after
    // one in the middle.
    interfaces.Remove(3);
    EXPECT_EQ(Indexes(interfaces), (std::vector<std::int32_t>{1, 3}));
}

class OutsidePositionTest : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(OutsidePositionTest, ItemAndRemoveFailToTheCaller) {
    CInterfaces interfaces;
    for (std::int32_t i = 1; i <= 2; ++i) {
        auto record = RecordWithIndex(i);
        interfaces.Add(record);
    }
    EXPECT_THROW(interfaces.Item(GetParam()), std::out_of_range);
    EXPECT_THROW(interfaces.Remove(GetParam()), std::out_of_range);
    // Neither failed call may have removed a record.
    EXPECT_EQ(interfaces.Count(), 2);
}

// With two records, 0 and 3 are the nearest positions outside. INT32_MIN would overflow if 1 were
// subtracted in 32 bits before the range check.
INSTANTIATE_TEST_SUITE_P(Positions, OutsidePositionTest,
                         ::testing::Values(0, 3, -1, INT32_MIN, INT32_MAX));

TEST(CInterfacesTest, EmptyCollectionRefusesPositionOne) {
    CInterfaces interfaces;
    EXPECT_THROW(interfaces.Item(1), std::out_of_range);
    EXPECT_THROW(interfaces.Remove(1), std::out_of_range);
    EXPECT_TRUE(Indexes(interfaces).empty());
}

} // namespace
} // namespace skein
