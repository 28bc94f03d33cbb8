#!/bin/sh
# Remakes every voice line of this folder: espeak-ng speaks the text, sox trims the silence at both
# ends, resamples to 22050 Hz mono 16-bit and normalises the peak to -3 dBFS so all lines sit at one
# level and none clips. The game pitches them per character at run time.
# Needs the Debian packages espeak-ng and sox; the game itself only reads the committed .wav files.
set -eu
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# line NAME VOICE PITCH SPEED TEXT
line() {
  espeak-ng -v "$2" -p "$3" -s "$4" -a 160 -w "$tmp/raw.wav" "$5"
  sox "$tmp/raw.wav" -r 22050 -c 1 -b 16 "$1.wav" \
    silence 1 0.005 0.5% reverse silence 1 0.005 0.5% reverse norm -3
}

V=en-us+m3      # the character's own voice
# hurt
line hurt_0   $V 55 170 "Ouch!"
line hurt_1   $V 60 190 "Ow, ow!"
line hurt_2   $V 50 150 "Argh!"
# laugh
line laugh_0  $V 70 200 "Ha ha ha!"
line laugh_1  $V 80 210 "Hee hee hee!"
line laugh_2  $V 60 180 "Ho ho!"
# an explosion hits it
line boom_0   $V 65 150 "Whoa!"
line boom_1   $V 60 180 "Ka-boom! Ow!"
line boom_2   $V 75 140 "Aaaah!"
# a shooting star or meteor hits it
line star_0   $V 65 170 "Ooh, stars!"
line star_1   $V 55 180 "Ow, my head!"
line star_2   $V 70 180 "Yikes!"
# a bullet hits it
line bullet_0 $V 60 190 "Ow! Hey!"
line bullet_1 $V 45 170 "Oof!"
line bullet_2 $V 50 160 "Ugh!"
# swung against something or pulled
line swing_0  $V 70 120 "Whoaaa!"
line swing_1  $V 60 190 "Let me go!"
line swing_2  $V 80 130 "Wheee!"
# a blade, arrow or dart hits it
line blade_0  $V 85 180 "Eek!"
line blade_1  $V 60 190 "That's sharp!"
line blade_2  $V 65 170 "Yow!"
# reaction to the weapon just chosen, by category 0..5
line weapon0_0 $V 55 170 "Uh oh."
line weapon0_1 $V 60 180 "Not that!"
line weapon1_0 $V 60 190 "Hey, put that down!"
line weapon1_1 $V 65 170 "Oh no!"
line weapon2_0 $V 65 180 "Please, no!"
line weapon2_1 $V 60 170 "That looks hot!"
line weapon3_0 $V 55 170 "What is that?"
line weapon3_1 $V 45 140 "Gulp."
line weapon4_0 $V 50 160 "Oh boy."
line weapon4_1 $V 55 170 "Here we go."
line weapon5_0 $V 60 180 "Be nice!"
line weapon5_1 $V 55 160 "Really?"
# knock-out cries, one set per character voice (not pitched at run time)
line ko0_0 en-us+f3 85 130 "Nooooo..."
line ko0_1 en-us+f3 80 140 "I give up..."
line ko1_0 en-us+m1 40 130 "Nooooo..."
line ko1_1 en-us+m1 35 140 "I'm done for..."
line ko2_0 $V 60 130 "Nooooo..."
line ko2_1 $V 55 140 "Oh, my head..."
# cheer when a background is bought or used
line cheer_0  $V 70 180 "Yay!"
line cheer_1  $V 75 190 "Woo hoo!"
