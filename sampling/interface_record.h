// One row of the operating system's interface table, as a plain record.
#pragma once

#include <cstdint>
#include <string>

namespace skein {

// An OLE automation date: days since 1899-12-30 00:00. 0.0 is the zero date-time.
using DateTime = double;

// Holds one row's values and nothing more: the setters store what they are given, unchecked and
// independently of one another, so they need no order of calls and no field is derived from
// another. A new record has empty texts, zeros and the zero date, and a field nobody sets keeps
// that value. The numbers are signed although the system's row holds unsigned 32-bit values, so a
// reader must expect negatives: 0xFFFFFFFF reads as -1. There is no locking, so sharing a record
// between threads while one of them writes needs protection outside.
class CInterface {
  public:
    // The properties are listed in the reverse order of the fields below.
    const std::string& InterfaceDescription() const { return interfaceDescription_; }
    // The text is taken by value and moved into the field, so a temporary costs no copy. The
    // getter returns a reference to that same field: after this call it shows the new text, and it
    // must not outlive the record.
    void SetInterfaceDescription(std::string value) { interfaceDescription_ = std::move(value); }

    std::int32_t OutputQueueLength() const { return outputQueueLength_; }
    void SetOutputQueueLength(std::int32_t value) { outputQueueLength_ = value; }

    std::int32_t OutgoingErrors() const { return outgoingErrors_; }
    void SetOutgoingErrors(std::int32_t value) { outgoingErrors_ = value; }

    std::int32_t DiscardedOutgoingPackets() const { return discardedOutgoingPackets_; }
    void SetDiscardedOutgoingPackets(std::int32_t value) { discardedOutgoingPackets_ = value; }

    std::int32_t NonunicastPacketsSent() const { return nonunicastPacketsSent_; }
    void SetNonunicastPacketsSent(std::int32_t value) { nonunicastPacketsSent_ = value; }

    std::int32_t UnicastPacketsSent() const { return unicastPacketsSent_; }
    void SetUnicastPacketsSent(std::int32_t value) { unicastPacketsSent_ = value; }

    // 32 bits even where the reading came from 64-bit counters: 0x700000200 sent shows here as
    // 0x200. A difference between two records is therefore right only modulo 2^32.
    std::int32_t OctetsSent() const { return octetsSent_; }
    void SetOctetsSent(std::int32_t value) { octetsSent_ = value; }

    std::int32_t UnknownProtocolPackets() const { return unknownProtocolPackets_; }
    void SetUnknownProtocolPackets(std::int32_t value) { unknownProtocolPackets_ = value; }

    std::int32_t IncomingErrors() const { return incomingErrors_; }
    void SetIncomingErrors(std::int32_t value) { incomingErrors_ = value; }

    std::int32_t DiscardedIncomingPackets() const { return discardedIncomingPackets_; }
    void SetDiscardedIncomingPackets(std::int32_t value) { discardedIncomingPackets_ = value; }

    std::int32_t NonunicastPacketsReceived() const { return nonunicastPacketsReceived_; }
    void SetNonunicastPacketsReceived(std::int32_t value) { nonunicastPacketsReceived_ = value; }

    std::int32_t MaximumTransmissionUnit() const { return maximumTransmissionUnit_; }
    void SetMaximumTransmissionUnit(std::int32_t value) { maximumTransmissionUnit_ = value; }

    std::int32_t UnicastPacketsReceived() const { return unicastPacketsReceived_; }
    void SetUnicastPacketsReceived(std::int32_t value) { unicastPacketsReceived_ = value; }

    std::int32_t OctetsReceived() const { return octetsReceived_; }
    void SetOctetsReceived(std::int32_t value) { octetsReceived_ = value; }

    // The table reader leaves this at 0.0 even when the row carries a value, so 0.0 means "not
    // filled in" rather than a moment in time.
    DateTime LastChange() const { return lastChange_; }
    void SetLastChange(DateTime value) { lastChange_ = value; }

    std::int32_t OperationalStatus() const { return operationalStatus_; }
    void SetOperationalStatus(std::int32_t value) { operationalStatus_ = value; }

    std::int32_t AdminStatus() const { return adminStatus_; }
    void SetAdminStatus(std::int32_t value) { adminStatus_ = value; }

    const std::string& AdapterAddress() const { return adapterAddress_; }
    void SetAdapterAddress(std::string value) { adapterAddress_ = std::move(value); }

    // A speed above INT32_MAX turns negative: 4,000,000,000 reads as -294,967,296.
    std::int32_t Speed() const { return speed_; }
    void SetSpeed(std::int32_t value) { speed_ = value; }

    std::int32_t InterfaceType() const { return interfaceType_; }
    void SetInterfaceType(std::int32_t value) { interfaceType_ = value; }

    // The system's index is unsigned, so cast this back to 32 unsigned bits before comparing the
    // two.
    std::int32_t InterfaceIndex() const { return interfaceIndex_; }
    void SetInterfaceIndex(std::int32_t value) { interfaceIndex_ = value; }

    const std::string& InterfaceName() const { return interfaceName_; }
    void SetInterfaceName(std::string value) { interfaceName_ = std::move(value); }

  private:
    // Texts are UTF-8.
    std::string interfaceName_;
    // Without these initialisers a record declared as a plain local would start with indeterminate
    // numbers; the strings start empty by themselves.
    std::int32_t interfaceIndex_ = 0;
    std::int32_t interfaceType_ = 0;
    std::int32_t speed_ = 0;
    std::string adapterAddress_;
    std::int32_t adminStatus_ = 0;
    std::int32_t operationalStatus_ = 0;
    DateTime lastChange_ = 0.0;
    std::int32_t octetsReceived_ = 0;
    std::int32_t unicastPacketsReceived_ = 0;
    std::int32_t maximumTransmissionUnit_ = 0;
    std::int32_t nonunicastPacketsReceived_ = 0;
    std::int32_t discardedIncomingPackets_ = 0;
    std::int32_t incomingErrors_ = 0;
    std::int32_t unknownProtocolPackets_ = 0;
    std::int32_t octetsSent_ = 0;
    std::int32_t unicastPacketsSent_ = 0;
    std::int32_t nonunicastPacketsSent_ = 0;
    std::int32_t discardedOutgoingPackets_ = 0;
    std::int32_t outgoingErrors_ = 0;
    std::int32_t outputQueueLength_ = 0;
    std::string interfaceDescription_;
};

} // namespace skein
