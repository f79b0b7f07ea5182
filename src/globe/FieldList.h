#pragma once
// The one list of a record's fields. Code that must treat every field of a
// game type (the headless tools' match copy and state checksum) walks
// FieldsOf(record): a tuple of references to all of the record's members, in
// declaration order.
//
// Each type writes its list once, with ORBITRAID_FIELD_LIST: a structured
// binding of the whole record and a tie of the same names. A structured
// binding has to name every member, so a field added to a type and left out
// of its list, or a name too many, does not compile. Members that are not
// state (the platform a record reaches the machine through) stay in the list
// and are passed over by its users.

#include <concepts>
#include <tuple>
#include <type_traits>

namespace orbitraid {

// A record of type T, const or not.
template <class Record, class T>
concept RecordOf = std::same_as<std::remove_const_t<Record>, T>;

}  // namespace orbitraid

#define ORBITRAID_FIELD_LIST(record, ...) \
    auto& [__VA_ARGS__] = record;         \
    return std::tie(__VA_ARGS__)
