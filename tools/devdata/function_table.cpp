/*
 * Sorts the names of the function table by prefix into the bindings that the data file needs. A
 * name's position in the list is its code index, so the list must arrive in table order and
 * complete. A name that fits nothing is reported and the loop goes on, so one run lists the
 * problems of the whole table. Object events need the most work and go through BindObjectEvent; a
 * last pass over the finished events finds those bound twice.
 */
#include "tools/devdata/function_table.h"

#include <array>
#include <charconv>

#include "runner/gamedata/function_table_hash.h"

namespace devdata {

namespace {

// The position in this list is the event type number written to the bindings, so the order is part
// of the data format.
constexpr std::array<const char*, 15> kEventNames = {
    "Create", "Destroy",  "Alarm",      "Step",    "Collision", "Keyboard", "Mouse",    "Other",
    "Draw",   "KeyPress", "KeyRelease", "Trigger", "CleanUp",   "Gesture",  "PreCreate"};
// Must stay the position of "Collision" in kEventNames.
constexpr int32_t kCollisionEvent = 4;

// Accepts the text only when all of it is a non-negative number that fits: "2a", "-1" and the
// empty text fail. A failed call may still have changed `value`, as "2a" leaves 2 there.
bool Number(const std::string& text, int32_t& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && value >= 0;
}

// `rest` is written only on a match, so a failed test leaves the result of an earlier one in
// place.
bool StartsWith(const std::string& text, const char* prefix, std::string& rest) {
    std::string_view p(prefix);
    if (text.compare(0, p.size(), p) != 0) return false;
    rest = text.substr(p.size());
    return true;
}

bool EndsWith(const std::string& text, const char* suffix, std::string& rest) {
    std::string_view s(suffix);
    // The length test comes first because the unsigned subtraction after it would wrap for a text
    // shorter than the suffix.
    if (text.size() < s.size() || text.compare(text.size() - s.size(), s.size(), s) != 0) return false;
    rest = text.substr(0, text.size() - s.size());
    return true;
}

// `<object>_<Event>_<subtype>`: object names hold underscores, so every place of an event name
// is tried; exactly one reading must name a known object, a known event and a valid subtype.
void BindObjectEvent(const std::string& entry, int32_t code, const std::string& rest, const DevData& data,
                     CodeBindings& bindings, Problems& problems) {
    std::vector<ObjectEventBinding> readings;
    std::string unknownObject;
    for (size_t type = 0; type < kEventNames.size(); ++type) {
        std::string token = std::string("_") + kEventNames[type] + "_";
        // The search resumes one character on, because two tokens can share an underscore. In
        // "a_Step_Step_0" the token at 1 leaves "Step_0", which is no number, and the one at 6
        // gives object "a_Step" with subtype 0.
        for (size_t at = rest.find(token); at != std::string::npos; at = rest.find(token, at + 1)) {
            std::string object = rest.substr(0, at);
            std::string subtypeText = rest.substr(at + token.size());
            int32_t subtype = -1;
            if (!Number(subtypeText, subtype)) {
                // Only a collision may end in a name instead of a number; its subtype is then the
                // index of the object hit.
                if (static_cast<int32_t>(type) != kCollisionEvent) continue;
                subtype = data.ObjectIndex(subtypeText);
                if (subtype < 0) continue;
            }
            int32_t index = data.ObjectIndex(object);
            if (index < 0) {
                // Kept for the message alone: it is reported only if no other split of the name
                // gives a valid reading.
                unknownObject = object;
                continue;
            }
            readings.push_back({index, static_cast<int32_t>(type), subtype, code});
        }
    }
    std::string what = "function " + std::to_string(code) + " \"" + entry + "\"";
    if (readings.size() == 1) {
        bindings.events.push_back(readings.front());
    } else if (readings.size() > 1) {
        problems.Add(what + ": the name reads as more than one object event");
    } else if (!unknownObject.empty()) {
        problems.Add(what + ": there is no object \"" + unknownObject + "\"");
    } else {
        problems.Add(what + ": names no known event with a subtype (Create_0, Alarm_2, ...)");
    }
}

}  // namespace

int32_t EventTypeByName(const std::string& name) {
    for (size_t i = 0; i < kEventNames.size(); ++i) {
        if (name == kEventNames[i]) return static_cast<int32_t>(i);
    }
    return -1;
}

CodeBindings BindFunctionTable(const std::vector<std::string>& names, const DevData& data,
                               Problems& problems) {
    CodeBindings bindings;
    FunctionTableHash hash;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        auto code = static_cast<int32_t>(i);
        // Hashed before the name is sorted, so reserved and rejected names count towards the
        // fingerprint too.
        hash.Add(name);
        std::string what = "function " + std::to_string(code) + " \"" + name + "\"";
        std::string rest, body;
        if (StartsWith(name, "vql_Reserved_", rest)) {
            // A place the game holds for a function not written yet: no role in the data.
        } else if (StartsWith(name, "vql_GlobalScript_", rest)) {
            bindings.globalScripts.push_back(code);
        } else if (StartsWith(name, "vql_Script_", rest)) {
            bindings.scripts.push_back({name, code});
        } else if (StartsWith(name, "vql_Object_", rest)) {
            BindObjectEvent(name, code, rest, data, bindings, problems);
        } else if (StartsWith(name, "vql_RoomCC_", rest) && EndsWith(rest, "_Create", body)) {
            // <room>_<n>: the number follows the last underscore.
            size_t underscore = body.rfind('_');
            // For "vql_RoomCC_rm_hall_3_Create" the body is "rm_hall_3", which gives room
            // "rm_hall" and number 3. Splitting at the last underscore lets room names hold
            // underscores.
            int32_t number = -1;
            if (underscore == std::string::npos || !Number(body.substr(underscore + 1), number)) {
                problems.Add(what + ": names no placed instance number");
                continue;
            }
            std::string room = body.substr(0, underscore);
            int32_t roomIndex = data.RoomIndex(room);
            bool placed = false;
            for (const PlacementRow& placement : data.placements) {
                placed = placed || (placement.room == room && placement.number == number);
            }
            // The emplace in the last condition does the binding itself, and runs only once the
            // room and the placement are known to exist. It does not overwrite: the first function
            // keeps the instance and the later one is reported.
            if (roomIndex < 0) {
                problems.Add(what + ": there is no room \"" + room + "\"");
            } else if (!placed) {
                problems.Add(what + ": room \"" + room + "\" places no instance " + std::to_string(number));
            } else if (!bindings.instanceCreation.emplace(std::make_pair(roomIndex, number), code).second) {
                problems.Add(what + ": that instance has creation code already");
            }
        } else if (StartsWith(name, "vql_Room_", rest) && EndsWith(rest, "_Create", body)) {
            int32_t roomIndex = data.RoomIndex(body);
            if (roomIndex < 0) {
                problems.Add(what + ": there is no room \"" + body + "\"");
            } else if (!bindings.roomCreation.emplace(roomIndex, code).second) {
                problems.Add(what + ": the room has creation code already");
            }
        } else {
            problems.Add(what +
                         ": is no object event, room or instance creation code, script or global script");
        }
    }
    // Two functions for one event of one object: the data file can hold only one.
    std::map<std::tuple<int32_t, int32_t, int32_t>, int32_t> seen;
    // The key holds resolved indices, so a collision written once with the other object's number
    // and once with its name is found as the same event. The first function stays in `seen`, and
    // each later one is reported against it. The object index is valid here because
    // BindObjectEvent binds known objects only.
    for (const ObjectEventBinding& event : bindings.events) {
        auto [it, fresh] = seen.emplace(std::make_tuple(event.object, event.type, event.subtype), event.code);
        if (!fresh) {
            problems.Add("functions " + std::to_string(it->second) + " and " + std::to_string(event.code) +
                         " are both event " + kEventNames[static_cast<size_t>(event.type)] + "_" +
                         std::to_string(event.subtype) + " of object \"" +
                         data.objects[static_cast<size_t>(event.object)].name + "\"");
        }
    }
    bindings.hash = hash.Value();
    return bindings;
}

}  // namespace devdata
