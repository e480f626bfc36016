/*
 * Checks one room table and returns a text line for each broken rule it finds. The constructor
 * prepares what the checks look up across rows: the item name of each row, the first row of each
 * name and where the leading clean rows end. Check then takes the rows in table order, and the
 * start and end anchor maps fill as it goes, so a shared anchor is reported on the later row and
 * names the earlier one. The checks work through Fault, which only appends text.
 */
#include "game/content/RoomTableRules.h"

#include <algorithm>

#include "game/content/ItemActions.h"
#include "game/content/ItemNames.h"

namespace {

// The value is used directly as an index, so the enumerators must count up from 0 without gaps, in
// the order of the names: ToolType::brush is 6 and names[6] is "brush".
template <class E>
std::string NameOf(E value) {
    return std::string(engine::EnumNames<E>::Get()[static_cast<size_t>(value)]);
}

// "A12" for a start anchor, "E3" for an end anchor: the letter and a decimal number.
bool IsAnchorName(const std::string& name, char letter) {
    // The size test comes first because begin() + 1 needs a character to step over, and because
    // all_of is true for an empty range: without it a bare "A" would pass.
    return name.size() >= 2 && name[0] == letter &&
           std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool Has(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

const ItemAction& ActionOf(const ItemData& d) { return ItemActions::Of(d.ACTION); }

}  // namespace

// The table is kept by reference, so it must outlive this object and keep its rows unchanged
// between construction and Check.
RoomTableRules::RoomTableRules(std::string fileName, const RoomTable& rows) : file_(std::move(fileName)), table_(rows) {
    for (size_t i = 0; i < table_.size(); ++i) {
        names_.push_back(ItemNames::NameOfKey(table_[i].first));
        // emplace leaves an existing entry alone, so a repeated name keeps pointing at its first
        // row.
        rowOfName_.emplace(names_.back(), i);
    }
    while (firstOther_ < table_.size() && ActionOf(Data(firstOther_)).NeedsTool()) ++firstOther_;
}

std::vector<std::string> RoomTableRules::Check() {
    for (size_t i = 0; i < table_.size(); ++i) {
        CheckDirt(i);
        CheckActionAndTool(i);
        CheckStartAnchors(i);
        CheckEndAnchors(i);
        CheckHolder(i);
        CheckItemsList(i);
        CheckNumbers(i);
    }
    // The faults are moved out while the anchor maps stay filled, so an object is good for one
    // call: a second pass would meet each row's own anchors as already used.
    return std::move(faults_);
}

// Rows are counted from 1 for the reader, so index 0 reads "row 1", followed by the raw table key
// rather than the item name derived from it.
std::string RoomTableRules::Row(size_t i) const {
    return "row " + std::to_string(i + 1) + " (" + table_[i].first + ")";
}

// Recording a fault doesn't end a check. A caller returns by itself where its later tests would
// make no sense.
void RoomTableRules::Fault(size_t i, const char* field, const std::string& message) {
    faults_.push_back(file_ + ": " + Row(i) + ": field '" + field + "': " + message);
}

// Dirt comes first, so every clean row lies before the first other row.
void RoomTableRules::CheckDirt(size_t i) {
    const bool clean = ActionOf(Data(i)).NeedsTool();
    // With rows clean, clean, move, clean, firstOther_ is 2 and only index 3 is faulted. In a
    // table of clean rows alone it equals the table size, which no index exceeds.
    if (clean && i > firstOther_)
        Fault(i, "ACTION", "a clean row after " + Row(firstOther_) + ": dirt comes first in a table");
    const std::string& name = names_[i];
    const bool dirtName = name == "Cobweb" || name == "Stain" || name == "Dirt";
    if (clean && !dirtName) Fault(i, "key", "dirt is named Cobweb, Stain or Dirt, not '" + name + "'");
    if (!clean && dirtName)
        Fault(i, "ACTION", "'" + name + "' is dirt, so its action is clean, not " + NameOf(Data(i).ACTION));
}

void RoomTableRules::CheckActionAndTool(size_t i) {
    const ItemData& d = Data(i);
    if (!ActionOf(d).Playable()) Fault(i, "ACTION", "'" + NameOf(d.ACTION) + "' is a task no player can do");
    if (d.TOOL == ToolType::mop || d.TOOL == ToolType::cloth || d.TOOL == ToolType::glass ||
        d.TOOL == ToolType::broom) {
        Fault(i, "TOOL", "the rooms have no " + NameOf(d.TOOL) + " (their tools are duster, brush and sponge)");
        // One TOOL fault is enough for the row, so the comparison with the right tool is skipped.
        return;
    }
    if (!ActionOf(d).NeedsTool()) {
        if (d.TOOL != ToolType::none) Fault(i, "TOOL", "only clean rows name a tool");
        return;
    }
    const std::string& name = names_[i];
    const ToolType right = name == "Cobweb"  ? ToolType::duster
                           : name == "Stain" ? ToolType::sponge
                           : name == "Dirt"  ? ToolType::brush
                                             : d.TOOL;  // an unknown dirt name is faulted already
    // A missing tool is caught here too: a Stain row with none differs from sponge.
    if (d.TOOL != right)
        Fault(i, "TOOL", "'" + name + "' is cleaned with the " + NameOf(right) + ", not " + NameOf(d.TOOL));
}

void RoomTableRules::CheckStartAnchors(size_t i) {
    const std::vector<std::string> anchors = ItemNames::SplitList(Data(i).START_POS_ANCHORS);
    if (anchors.empty()) Fault(i, "START_POS_ANCHORS", "every item needs a start anchor");
    for (const std::string& a : anchors) {
        if (!IsAnchorName(a, 'A'))
            Fault(i, "START_POS_ANCHORS", "'" + a + "' is not a start anchor name (A and a number)");
        // The first row to use an anchor stays in the map. If indexes 0, 4 and 6 all list "A3",
        // the last two are faulted and both messages name row 1.
        const auto [it, fresh] = startAnchorRow_.emplace(a, i);
        if (fresh) continue;
        Fault(i, "START_POS_ANCHORS",
              it->second == i ? "'" + a + "' is listed twice"
                              : "start anchor '" + a + "' is also used by " + Row(it->second));
    }
}

void RoomTableRules::CheckEndAnchors(size_t i) {
    const ItemData& d = Data(i);
    if (ActionOf(d).NeedsEndAnchor() && d.END_POS_ANCHOR.empty())
        Fault(i, "END_POS_ANCHOR", "a " + NameOf(d.ACTION) + " row needs an end anchor");
    // An end anchor that is given is checked even when the action doesn't need one.
    if (!d.END_POS_ANCHOR.empty()) {
        if (!IsAnchorName(d.END_POS_ANCHOR, 'E'))
            Fault(i, "END_POS_ANCHOR", "'" + d.END_POS_ANCHOR + "' is not an end anchor name (E and a number)");
        // Only a row's own end anchor is entered, never its alternatives, so a swap partner naming
        // this anchor in END_POS_ANCHOR2 causes no clash.
        const auto [it, fresh] = endAnchorRow_.emplace(d.END_POS_ANCHOR, i);
        if (!fresh)
            Fault(i, "END_POS_ANCHOR",
                  "end anchor '" + d.END_POS_ANCHOR + "' is also the end anchor of " + Row(it->second) +
                      "; only swap pairs share end anchors, through END_POS_ANCHOR2");
    }
    const std::vector<std::string> alternatives = ItemNames::SplitList(d.END_POS_ANCHOR2);
    const std::vector<std::string> prefabs = ItemNames::SplitList(d.PREFAB2);
    // The counts must match in both directions: two alternatives with one template are faulted,
    // and so is one template without an alternative.
    if (prefabs.size() != alternatives.size())
        Fault(i, "PREFAB2",
              "names " + std::to_string(prefabs.size()) + " templates for " + std::to_string(alternatives.size()) +
                  " alternative end anchors; each alternative needs one");
    if (!alternatives.empty() && !ActionOf(d).DroppedOnEnd())
        Fault(i, "END_POS_ANCHOR2", "only move and moveAndChangeSprite rows are dropped on alternative end anchors");
    for (const std::string& a : alternatives) CheckSwap(i, a);
}

// A swap pair: each row names the other's end anchor among its alternatives.
void RoomTableRules::CheckSwap(size_t i, const std::string& alternative) {
    if (!IsAnchorName(alternative, 'E'))
        Fault(i, "END_POS_ANCHOR2", "'" + alternative + "' is not an end anchor name (E and a number)");
    if (alternative == Data(i).END_POS_ANCHOR) {
        Fault(i, "END_POS_ANCHOR2", "'" + alternative + "' is the row's own end anchor");
        return;
    }
    // The table size stands for "no row found", since it is no valid index.
    size_t other = table_.size();
    // The rows are searched directly because endAnchorRow_ holds only the rows checked so far, and
    // the partner may come later in the table.
    for (size_t j = 0; j < table_.size(); ++j)
        if (j != i && Data(j).END_POS_ANCHOR == alternative) other = j;
    if (other == table_.size()) {
        Fault(i, "END_POS_ANCHOR2", "'" + alternative + "' is the end anchor of no other row, so it is no swap");
        return;
    }
    // If this row ends at E1 and lists E2, the row ending at E2 must list E1. A one-sided pair is
    // faulted on the row that does the naming.
    if (!Has(ItemNames::SplitList(Data(other).END_POS_ANCHOR2), Data(i).END_POS_ANCHOR))
        Fault(i, "END_POS_ANCHOR2",
              "'" + alternative + "' belongs to " + Row(other) + ", which does not name '" + Data(i).END_POS_ANCHOR +
                  "' back: swap pairs name each other's end anchor");
}

void RoomTableRules::CheckHolder(size_t i) {
    const ItemData& d = Data(i);
    if (d.ITEM_HOLDER.empty()) {
        if (d.DESTROY_WITH_I_H) Fault(i, "DESTROY_WITH_I_H", "true without an ITEM_HOLDER to disappear with");
        return;
    }
    // ITEM_HOLDER is matched against item names, not table keys, and a repeated name leads to its
    // first row.
    const auto holder = rowOfName_.find(d.ITEM_HOLDER);
    if (holder == rowOfName_.end()) {
        Fault(i, "ITEM_HOLDER", "'" + d.ITEM_HOLDER + "' names no row of the room");
        return;
    }
    if (holder->second == i) Fault(i, "ITEM_HOLDER", "an item cannot hold itself");
    // Only a drop records an item in its holder; any other item would keep its container shut.
    if (!ActionOf(d).DroppedOnEnd())
        Fault(i, "ITEM_HOLDER", "a " + NameOf(d.ACTION) + " item is never placed, so no holder records it");
    const ItemData& h = Data(holder->second);
    if (!ActionOf(h).HoldsItems()) {
        Fault(i, "ITEM_HOLDER",
              "'" + d.ITEM_HOLDER + "' is a " + NameOf(h.ACTION) +
                  " row; only eraseSprite and changeSprite rows hold items");
    } else if (ActionOf(h).holds == ItemHolds::ItemsInside && !d.DESTROY_WITH_I_H) {
        // An erased container waits for its items as its children, which only DESTROY_WITH_I_H makes them.
        Fault(i, "DESTROY_WITH_I_H",
              "'" + d.ITEM_HOLDER + "' is erased only once its items lie in it; false leaves this one outside");
    }
}

// A container lists exactly the items that name it as their holder, under the name the holder step
// records (a moveAndChangeSprite member's "_B" name).
void RoomTableRules::CheckItemsList(size_t i) {
    const ItemData& d = Data(i);
    const std::vector<std::string> listed = ItemNames::SplitList(d.ITEMS_LIST);
    if (!ActionOf(d).HoldsItems()) {
        if (!listed.empty()) Fault(i, "ITEMS_LIST", "only eraseSprite and changeSprite rows wait for items");
        return;
    }
    // at() finds every name here, because the constructor entered them all.
    if (rowOfName_.at(names_[i]) != i) return;  // members name the first row of a repeated name
    std::vector<std::string> members;
    std::vector<std::string> ownNames;  // the members' own names, to explain a missing "_B"
    for (size_t j = 0; j < table_.size(); ++j) {
        if (Data(j).ITEM_HOLDER != names_[i]) continue;
        const bool replaced = ActionOf(Data(j)).ReplacedByVariantB();
        members.push_back(replaced ? ItemNames::VariantB(names_[j]) : names_[j]);
        ownNames.push_back(names_[j]);
        if (Has(listed, members.back())) continue;
        // For a replaced member "Vase", a list holding plain "Vase" gets the first message and a
        // list holding neither form gets the second.
        Fault(i, "ITEMS_LIST",
              Has(listed, names_[j]) ? "lists '" + names_[j] + "', but " + Row(j) +
                                           " is replaced before its holder records it, as '" + members.back() + "'"
                                     : "misses '" + members.back() + "' of " + Row(j) + ", whose ITEM_HOLDER it is");
    }
    // A plain name found in ownNames is skipped because the loop above has already explained it.
    for (const std::string& name : listed)
        if (!Has(members, name) && !Has(ownNames, name))
            Fault(i, "ITEMS_LIST", "lists '" + name + "', but no item of that name has it as ITEM_HOLDER");
}

// Sizes and turns a room can show: an item scaled to nothing or a thousand times over, or turned
// by more than a full circle, is a typing slip in the table.
void RoomTableRules::CheckNumbers(size_t i) {
    const ItemData& d = Data(i);
    constexpr float kMaxScale = 500, kMaxEndScale = 10, kMaxTurn = 360, kKeepRotation = -999;
    // The comparisons are negated so that NaN, which fails every comparison, is reported as well.
    // With loIncluded false the lower bound itself is refused: a scale of 0 is outside (0, 500],
    // while a turn of -360 is allowed.
    const auto range = [&](const char* field, float value, float lo, float hi, bool loIncluded) {
        if (!(loIncluded ? value >= lo : value > lo) || !(value <= hi))
            Fault(i, field,
                  std::to_string(value) + " is outside " + (loIncluded ? "[" : "(") + std::to_string(lo) + ", " +
                      std::to_string(hi) + "]");
    };
    range("SCALE_X", d.SCALE.x, 0, kMaxScale, false);
    range("SCALE_Y", d.SCALE.y, 0, kMaxScale, false);
    range("START_ROT", static_cast<float>(d.START_ROT), -kMaxTurn, kMaxTurn, true);
    // Exactly -999 skips the range test. A float holds that whole number exactly, so comparing
    // with == works.
    if (d.END_ROT != kKeepRotation) range("END_ROT", d.END_ROT, -kMaxTurn, kMaxTurn, true);
    range("END_SCALE_FACTOR", d.END_SCALE_FACTOR, 0, kMaxEndScale, false);
}
