#pragma once

class Pack;

void PackEverything(Pack& pack);

// art/<folder>/*.svg -> atlases/<folder>-<page>.png and sprites.json
void PackSprites(Pack& pack);
// sounds/**.abc -> sounds/<clip>.ogg, music/<set>/<track>.ogg and sounds.json
void PackSounds(Pack& pack);
// levels/*.json -> resources/Table/{LevelData,MapData,LevelDataB,MapDataB}
void PackLevels(Pack& pack);
// texts/{common,product}/**.json -> the resources Table/LangCommon and Table/LangVelvetine
void PackTexts(Pack& pack);
// The project's version and history -> the resources config.json.android, buildversion, gitlasthash and revision
void PackBuildTexts(Pack& pack);
// scenes/**.json and templates/**.json -> scenes/<Name>.json and templates.json. It comes last: it removes the outputs
// that no step wrote, and checks every tree against the rest.
void PackTrees(Pack& pack);
