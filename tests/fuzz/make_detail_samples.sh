#!/bin/sh
# Makes one small valid file of every kind the details reader knows, with every detail set, in the folder $1:
# the fuzz target's seeds, which it mutates into damaged ones.
set -eu
out=$1
mkdir -p "$out"
cd "$out"
exif() {
    exiv2 -q -M"set Exif.Photo.DateTimeOriginal Ascii 2024:07:14 10:23:45" -M"set Exif.Image.Make Ascii Maker" \
        -M"set Exif.Image.Model Ascii Model/One" "$1"
}
convert -size 8x6 xc:red photo.jpg && exif photo.jpg
convert -size 8x6 xc:green photo.png && exif photo.png
convert -size 8x6 xc:blue -compress none photo.tif && exif photo.tif
convert -size 8x6 xc:white photo.webp && exif photo.webp
# exiv2 reads HEIF but cannot write it: the photo keeps what the converter gave it.
convert -size 16x16 xc:gray photo.heic
sox -n -r 8000 -b 16 -c 1 tone.wav synth 0.05 sine 440
lame --quiet --tt Title --ta Artist --tl Album --ty 2001 --tn 3/9 --tg Rock --tv TPOS=2 tone.wav tone.mp3
flac --silent -f -T TITLE=Title -T ARTIST=Artist -T ALBUM=Album -T DATE=2001 -T TRACKNUMBER=3 \
    -T DISCNUMBER=2 -T GENRE=Rock -o tone.flac tone.wav
oggenc --quiet -t Title -a Artist -l Album -d 2001 -N 3 -G Rock -c DISCNUMBER=2 -o tone.ogg tone.wav
opusenc --quiet --title Title --artist Artist --album Album --date 2001 --tracknumber 3 --genre Rock \
    --comment DISCNUMBER=2 tone.wav tone.opus
