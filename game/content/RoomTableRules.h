#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/content/RoomTable.h"

// The rules every room table keeps, checked row by row with what they look up across rows: dirt
// first and cleaned with the right tool, start anchors unshared, end anchors shared only by swap
// pairs, holders that are containers and containers that list exactly their members. One fault line
// per broken rule: "<file>: row <n> (<key>): field '<column>': <what is wrong>".
class RoomTableRules {
public:
    RoomTableRules(std::string fileName, const RoomTable& rows);
    std::vector<std::string> Check();

private:
    std::string file_;
    const RoomTable& table_;
    std::vector<std::string> names_;           // the item name of each row
    std::map<std::string, size_t> rowOfName_;  // the first row of each name
    size_t firstOther_ = 0;                    // the first row that is not dirt
    std::map<std::string, size_t> startAnchorRow_;
    std::map<std::string, size_t> endAnchorRow_;
    std::vector<std::string> faults_;

    std::string Row(size_t i) const;
    const ItemData& Data(size_t i) const { return table_[i].second; }
    void Fault(size_t i, const char* field, const std::string& message);

    void CheckDirt(size_t i);
    void CheckActionAndTool(size_t i);
    void CheckStartAnchors(size_t i);
    void CheckEndAnchors(size_t i);
    void CheckSwap(size_t i, const std::string& alternative);
    void CheckHolder(size_t i);
    void CheckItemsList(size_t i);
    void CheckNumbers(size_t i);
};
