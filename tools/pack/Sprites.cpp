/*
 * Writes sprites.json as an empty JSON object, reading no source.
 */
#include "pack/Step.h"
#include "pack/Steps.h"

void PackSprites(Pack& pack)
{
    pack.Write("sprites.json", "{}");
}
