#!/bin/bash
# Makes the README's moving picture of play: a new player's second level, where one swap lines up four chips and
# makes a line bomb, which the next swap fires. The game writes the frames through a script of plumvista-drive, and
# ImageMagick joins them into a looping GIF.
#
#     tools/pictures/play-gif.sh build/release/plumvista-drive docs/pictures/play.gif
#
# Needs ImageMagick's `convert` (Debian's package imagemagick).
set -euo pipefail
root=$(dirname "$(readlink -f "$0")")/../..
drive=$(readlink -f "${1:?the plumvista-drive program}")
output=$(readlink -f "$(dirname "${2:?the GIF to write}")")/$(basename "$2")
fps=15
width=640

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/tests/scripts/first-room.steps" "$work/"

frame=0
# Lines that keep taking pictures, one a frame, for so many seconds.
film() {
    local count
    count=$(awk -v s="$1" -v f="$fps" 'BEGIN { printf "%d", s * f }')
    for ((i = 0; i < count; ++i)); do
        printf 'wait %s\nscreenshot frame-%04d.png\n' "$(awk -v f="$fps" 'BEGIN { printf "%.4f", 1 / f }')" "$frame"
        frame=$((frame + 1))
    done
}
# A swap by hand, seen while the chip is held and moved.
swap() {
    printf 'press %s\n' "$1"
    film 0.2
    printf 'move %s\n' "$2"
    film 0.2
    printf 'release\n'
}

{
    cat <<'EOF'
within 30 shown Interface/Start
click Interface/Start
include first-room.steps
within 10 shown Lobby/Hud/PlayButton
wait 1
click PlayButton
within 3 shown PopupGameStart
wait 1
click PopupGameStart/MainView/Play
within 3 hidden PopupGameStart
within 10 shown PopupGameMessageStart
win
within 10 shown PopupGameClear/Body/Buttons/Next
wait 1
click PopupGameClear/Body/Buttons/Next
within 10 shown PopupGameStart
wait 1
click PopupGameStart/MainView/Play
within 3 hidden PopupGameStart
within 10 shown PopupGameMessageStart
within 10 hidden PopupGameMessageStart
within 5 shown PopupLiteTutorial
wait 1
click PopupLiteTutorial/MainView/Close
within 3 hidden PopupLiteTutorial
wait 1.5
EOF
    film 0.6
    # Four yellow chips in a row: a line bomb stays where the swap ended.
    swap Slot_5x4 Slot_5x5
    film 2.2
    # The bomb swapped with a neighbour fires along its row.
    swap Slot_5x4 Slot_6x4
    film 2.4
} >"$work/play.script"

(cd "$work" && "$drive" script play.script >/dev/null)
convert -delay $((100 / fps)) -loop 0 "$work"/frame-*.png -resize "${width}x" -layers Optimize "$output"
echo "$output: $frame frames, $(du -k "$output" | cut -f1) KB"
