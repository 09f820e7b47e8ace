#pragma once

class Pack;

// Runs every step, then removes the outputs that none of them wrote.
void PackEverything(Pack& pack);

// art/<folder>/*.svg -> atlases/<folder>-<page>.png and sprites.json
void PackSprites(Pack& pack);
// sounds/**.abc -> sounds/<clip>.ogg, music/<set>/<track>.ogg and sounds.json
void PackSounds(Pack& pack);
