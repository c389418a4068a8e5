#pragma once

// The four sound cues, by the event each marks. The numbers are fixed;
// which file each plays is the sound player's business.
enum Cue : unsigned {
  kCueMoveStarts = 0,  // the clicked empty cell is reachable: a move starts
  kCueMatch = 1,       // a line or a ring was found, once for each
  kCueClick = 2,       // a click on a board cell while nothing moves
  kCueSpawn = 3,       // new pieces arrive, once per spawn
  kCueCount = 4,
};
