/*
 * Holds the mission orders as two constant tables and answers lookups by a level number counted
 * from 1. One table has a row per level with the texts of several modes side by side; the other is
 * a flat list for the night levels, which run to 40 instead of 20. Both lookups check the level at
 * both ends before turning it into a zero-based index, and report a level outside with an empty
 * result, not a substitute text. The tables are constexpr, so calls need no order or setup, and
 * the texts handed out are string literals that live as long as the program.
 */
#include "game/frontend/MissionBriefings.h"

#include <array>

namespace game {

namespace {

// One row per level: the Day, ChiefRescue (also CommandoNight) and Airstrike orders, looked
// up together. Day and ChiefRescue have 15 levels; their rows 16 to 20 are read only by a
// CommandoNight mission entered with a level above 15.
struct BriefingRow {
    // Rows are filled by position, so each one must give its texts in the order of these fields.
    // All three have the same type: the compiler accepts two swapped texts, and the screen then
    // shows another mode's orders. A row with only two texts compiles as well and leaves airstrike
    // null.
    const char* day;
    // Long texts are written as adjacent literals that the compiler joins, so the comma after the
    // last piece is what ends a field. Without the comma after a row's first text, day and
    // chiefRescue would merge into one string, the airstrike text would land here and airstrike
    // would be null. An edit to this text changes the orders of two modes at once.
    const char* chiefRescue;
    // Plain pointers are enough because each points at a literal with static storage: nobody frees
    // them, and copying a row copies three addresses, not the texts.
    // SelectLevel::SetMissionStatement assigns all three to std::string whatever the mode, which
    // is undefined for null, so all 20 rows have to stay complete.
    const char* airstrike;
};

// clang-format off
constexpr std::array<BriefingRow, 20> kRows = {{
    // 1
    {"Get your top position and clear the front side of the base. Kill number of enemies within "
        "time limits.",
     "Ready to clear the building and kill 6 hidden enemies.",
     "Take your Mountain top position to clear the base from Terrorists Show your Best training "
        "skills and Kill 5 enemies."},
    // 2
    {"Hold the ridge above the base and clear the first watch posts. Kill 4 enemies within time "
        "limits.",
     "Its time to clear the main ground from rooftop position So to clear position kill 7 enemies "
        "with assault rifle.",
     "Move next to Base 1st building and target all the hidden enemies and kill 7 Enemies."},
    // 3
    {"Clear the base gate and kill 4 enemies, then blast the oil drum to unlock the door.",
     "It’s time to eliminate the main target from the group So take your position and target "
        "atleast 5 enemies with main target.",
     "Hey Soldier! Clear the main entrance of the Base kill 5 enemies and take down 1 Chopper."},
    // 4
    {"Move down to the camp and kill 5 enemies, then reach the prisoner and save him.",
     "Clear the building top sniper from behind the rocks Kill 8 enemies but complete the mission "
        "within time limits.",
     "It’s Show Time destroy terrorists 2 Helicopter with your assault Gun also Kill 7 "
        "Terrorists."},
    // 5
    {"Hey Soldier! Kill 6 enemies and blast the weapon check-post before they move the weapons.",
     "This time clear the main building with your assault rifle kill 9 Hidden enemies.",
     "It's time to move! Clear the mountains and ground from enemies kill 6 Enemies and take down "
        "2 choppers."},
    // 6
    {"Clear the storage yard and kill 7 enemies, then collect 3 treasure chests full of gems.",
     "Soldier! It’s time to clear next building take your position Target 3 sniper and 5 Guards.",
     "It’s time to face real fear! Clear the sky from deadliest attacking machines destroy 3 "
        "Helicopters."},
    // 7
    {"Something guards this base! Kill 5 enemies and then kill the monster.",
     "Soldier take your position next to main wall of the building and find your targets from "
        "mountain top and kill 9 Enemies.",
     "Clear the Pad from the terrorists also kill 9 enemies and Destroy 2 Helicopters."},
    // 8
    {"Clear the palace yard and kill 8 enemies, then steal the enchanted King’s crown.",
     "Hey soldier it’s time to find a way to enter from main entrance kills at least 7 Guards to "
        "reach your position.",
     "During the fight some terrorist returns with deadliest choppers so keep calm and finish the "
        "job after destroying 4 Choppers."},
    // 9
    {"Soldier it’s time to clear the whole camp, kill 10 enemies and steal the compass.",
     "Destroy main security gang in different building rooms and kill all the armed enemies.",
     "After clearance base move to clear the base building from terrorists kill 9 Terrorists and "
        "destroy 2 Helicopters."},
    // 10
    {"Clear the fort and kill 12 enemies, then save the king and release him.",
     "Soldier now it’s time to kill rooftop main sniper of the building so take a long breath "
        "reload your weapon and kill 5 Snipers and 5 guards.",
     "Its time to finish first task clear first base from terrorists and also destroy 3 "
        "helicopters and kill 10 Terrorists."},
    // 11
    {"Take your sniper position on the rocks and shoot 8 of your enemies within time limits.",
     "Building is under cover with main security locks so try to reach main security room to "
        "break all entrance locks kill all guards.",
     "Time is too short! Cross the Lake to reach main target also kill 14 Terrorists."},
    // 12
    {"Clear the front buildings of the base from rooftop position and shoot 10 enemies.",
     "Take your position and kill 10 guards to enter main building without annoying or making any "
        "type of noise.",
     "Clear the main entrance of the Base kill 9 enemies and take down 3 Safety choppers."},
    // 13
    {"Its time to push deeper into the base, shoot 11 enemies before they raise the alarm.",
     "Soldier you are exposed so find a safe heaven to protect yourself Kill 4 sniper and 8 "
        "guards.",
     "Clean base from terrorists ugly foots kill 11 Terrorists also destroy 3 helicopters."},
    // 14
    {"Clear the main compound of the base and shoot 12 enemies within time limits.",
     "Its time to clear the building main rooms to rescue your target  first of all clear all "
        "rooms and kill 13 enemies.",
     "Some terrorists shoot soldiers from base quarter So clear the base quarter and kill all 16 "
        "Terrorists."},
    // 15
    {"Kill the militants boss in nuclear launching base camp with a number of 7 to 10 militants.",
     "Soldier face the hardest part of the mission enter into the main hall of the building and "
        "clear the hall from enemies kill 14 guards.",
     "Run to take position at mountain top to clear the heads of the terrorists so kill 12 "
        "victims also with 4 choppers."},
    // 16
    {"Start the journey towards building with sniper rifle. Take your position behind the rocks "
        "and kill all the 6 enemies outside the lake entrance.",
     "Move next! Because the main target finds a way to escape during combat attack chase him and "
        "kill 15 Guards during chase.",
     "Clear the 2nd building of the base and kill 16 terrorists also take down 3 choppers."},
    // 17
    {"Move next and kill the 4 enemies after entering and swimming through the waters. Point your "
        "gun and kill more 3 enemies with sniper actions.",
     "To reach main target cross the Railway lines but here enemies have bunkers so Be careful "
        "and kill 15 enemies.",
     "Time to clear the base main area, kill 16 guards and also Destroy 4 security choppers."},
    // 18
    {"Move carefully Use hint carefully to reach target. Use sniper to target main person of the "
        "group after killing 5 to 7 persons.",
     "Destroy hidden enemies and clear all the bunkers.",
     "Destroy all the remaining helicopters at the base before terrorists take them in to skies "
        "so kill 14 Terrorists."},
    // 19
    {"Targets building top snipers and enemies from a distance but complete level within given "
        "time otherwise you will be detected. Kill almost 8 enemies with main target.",
     "Hey Soldier! Kill 2 tower guards and 16 militants But use silencer to clear this level.",
     "Kill 14 Security guards and the remaining terrorists at the base also make assure the base "
        "is in safe hands."},
    // 20
    {"Enter into the main building target left to right enemies and move towards the main nuclear "
        "location while killing all the terrorists.",
     "Target the main boss of the militants inside the building after all the guards eliminating "
        "with sniper rifle and rescue chief.",
     "Its time to finish this war! Target the main victim of the terrorists group with guards, "
        "Kill 18 Terrorists also destroy 5 helicopters."},
}};

// The order for night level n sits at index n - 1; the numbers in the comments are for the reader,
// and the compiler does not check them. A forgotten comma between two orders joins them into one
// text, moves all later orders down by one level and leaves the last slot null. That still
// compiles, because an array may have fewer initializers than elements. A 41st order, on the other
// hand, is a compile error until the size is raised.
constexpr std::array<const char*, 40> kNightRows = {
    /* 1 */ "Get your top position in the Dark and clear the front side of the base. Kill number "
        "of enemies with in this night strike.",
    /* 2 */ "Get ready to clear the building and kill 6 enemies.",
    /* 3 */ "Its time to clear the main training ground in night operation so take your time to "
        "clear the mission.",
    /* 4 */ "It’s time to clear the battleground from rooftop position So to clear position kill "
        "7 enemies with assault rifle.",
    /* 5 */ "Search the hidden enemies in the Dark to eliminate them with your assault weapon.",
    /* 6 */ "It’s time to target the main object from the group so take your position and target "
        "at least 5 Enemies with main target.",
    /* 7 */ "Take top position and kill terrorists with your sniper rifle in this Night Mission.",
    /* 8 */ "Clear the building top sniper from behind the rocks Kill 8 enemies but complete the "
        "mission within time limits.",
    /* 9 */ "Choose your riffle and walk through enemies positions before sun rises. Eliminate "
        "all of them.",
    /* 10 */ "This time clear the main buildings from terrorists with your assault rifle kill 9 "
        "enemies.",
    /* 11 */ "Clear the backyards of the base During the night mission just hide yourself at top "
        "of the mountain.",
    /* 12 */ "Soldier! It’s time to clear next building take your position Target 3 sniper and 5 "
        "Guards.",
    /* 13 */ "Experience thrilling life of a commando by putting yourself in danger Attack the "
        "terrorists’ main area in the dark.",
    /* 14 */ "Soldier take your position next to main wall of the building and find your targets "
        "from mountain top and kill 9 Enemies with night vision camera.",
    /* 15 */ "Its time to clear all the main positions in this night operation so hit the main "
        "building and destroy all the enemies.",
    /* 16 */ "Hey soldier it’s time to find a way to enter from main entrance kills at least 7 "
        "guards to reach target.",
    /* 17 */ "Clear the last one Top position of the terrorists to enter main battle.",
    /* 18 */ "Destroy main security gang in building rooms and kill all the armed enemies.",
    /* 19 */ "It’s time to take final revenge in this Dark night commando operation, eliminate "
        "the terrorists and rescue Soldiers.",
    /* 20 */ "Soldier now it’s time to kill rooftop main sniper of the building so take a long "
        "breath reload your weapon and kill 5 Snipers and 5 guards.",
    /* 21 */ "Kill main victim in the night who is involved in launching mission After targeting "
        "3 to 4 militants.",
    /* 22 */ "Building is under cover with main security locks so try to reach main security room "
        "to break all entrance locks kill all guards.",
    /* 23 */ "Agent move to next building in this dark night find the victim whom you want to "
        "kill eliminate him after killing 5 militants.",
    /* 24 */ "Take your position and kill 10 guards to enter main building without annoying or "
        "making any type of noise.",
    /* 25 */ "Target militants boss assistant in a cross firing using night scope while escaping "
        "from building.",
    /* 26 */ "Soldier you are exposed so find a safe haven to protect yourself Kill 4 sniper and "
        "8 Security guards.",
    /* 27 */ "Near the nuclear launching pad there is a camp of militants so target them and kill "
        "the main commander and windup the night mission.",
    /* 28 */ "It’s time to clear the building main rooms to rescue your target first of all clear "
        "all rooms and kill 13 enemies.",
    /* 29 */ "Kill the militant’s boss in nuclear launching base camp with a number of 7 to 10 "
        "militants.",
    /* 30 */ "Soldier faces the hardest part of the mission enter into the main hall of the "
        "building and clear the hall from enemies kill 14 guards.",
    /* 31 */ "Start a new journey in night operation towards building with sniper rifle. Take "
        "your position behind the rocks and kill all the 6 enemies outside the lake entrance.",
    /* 32 */ "Move next! Because the main target finds a way to escape during combat attack chase "
        "him and kill 15 Guards during chase.",
    /* 33 */ "Move next and kill the 4 enemies in night after entering and swimming through the "
        "waters. Point your gun and kill more 3 enemies with sniper actions.",
    /* 34 */ "To reach main target cross the Railway lines but here enemies have bunkers so Be "
        "careful and kill 15 enemies.",
    /* 35 */ "Move carefully in this dark Use hint carefully to reach target. Use sniper to "
        "target main person of the group after killing 5 to 7 persons.",
    /* 36 */ "Destroy hidden enemies and clear all the bunkers.",
    /* 37 */ "Targets building top snipers in night view and enemies from a distance but complete "
        "level within given time otherwise you will be detected. Kill almost 8 enemies with main "
        "target.",
    /* 38 */ "Hey Soldier! Kill 2 tower guards and 16 militants but use silencer to clear this "
        "level.",
    /* 39 */ "Enter into the main building target left to right enemies and move towards the main "
        "nuclear location while killing all the terrorists.",
    /* 40 */ "Hey Soldier! Kill 2 tower guards and 16 militants but use silencer to clear this "
        "level.",
};
// clang-format on

}  // namespace

// Returns the orders of the three columns together, so the caller picks the text by mode and this
// lookup needs no mode. row(1) reads index 0 and row(20) reads index 19, while row(0), row(-3) and
// row(21) give nullopt. The limit is the size of the table, not the number of levels a mode has:
// level 16 gets a row even for a mode that ends at 15.
std::optional<MissionBriefings::Row> MissionBriefings::row(int level) {
    // This test must come before the index is made: level 0 would give -1, which becomes a huge
    // number as size_t, and operator[] on std::array is not required to check its range. The cast
    // of the size to int keeps both sides of the comparison signed.
    if (level < 1 || level > static_cast<int>(kRows.size())) return std::nullopt;
    // Level 7, for example, reads kRows[6]. A reference is enough, since the table is constant and
    // outlives the call.
    const BriefingRow& r = kRows[static_cast<size_t>(level - 1)];
    // BriefingRow is private to this file, so its pointers are copied into the public Row, again
    // by position. A field added or moved in one struct needs the same change in the other and in
    // this line.
    return Row{r.day, r.chiefRescue, r.airstrike};
}

// A single text can report a miss as null, where row() needs an optional for its three. Callers
// have to test the level or the result before building a std::string from it, because a null
// pointer there is undefined behaviour. Many of these orders repeat a text of kRows with few or no
// changes: night level 36, for example, has the chiefRescue text of row 18. A correction in one
// table does not reach the other.
const char* MissionBriefings::night(int level) {
    // night(40) reads index 39, while 0 and 41 return null. This limit grows with kNightRows, but
    // SelectLevel::SetMissionStatement compares with a 40 of its own, so a longer list needs a
    // change there too.
    if (level < 1 || level > static_cast<int>(kNightRows.size())) return nullptr;
    // After the test above, level - 1 lies between 0 and 39, so the conversion to size_t cannot
    // wrap.
    return kNightRows[static_cast<size_t>(level - 1)];
}

}  // namespace game
