#!/usr/bin/env bash
# intro_capture as users run it: its usage errors, one frame as a PNG at the chosen
# scale, short captures that come out the same twice (MP4 through ffmpeg, and Y4M and
# WAV when ffmpeg is not on PATH), and the sound equal to xm_render's.
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
capture=$build/intro_capture
module="$here/../../assets/module.xm"
work=$(scratch_dir)
cd "$work" || fail "no scratch directory"

# Bad arguments: the usage line on standard error and status 2, nothing written.
while read -r args; do
  # shellcheck disable=SC2086
  "$capture" $args >"$work/out" 2>"$work/err"
  got=$?
  [ "$got" = 2 ] || fail "intro_capture $args: status $got"
  grep -q "^usage: intro_capture" "$work/err" || fail "intro_capture $args: no usage line"
done <<'ARGS'
--fps
--fps 0
--fps 1001
--fps 2x
--scale 9
--scale 0
--frames -3
--frame 5 --dry-run
--frame 5 --frames 9
--dry-run -o x.mp4
-o a.mp4 -o b.mp4
--bogus
leftover
ARGS
[ -z "$(ls "$work" | grep -v -e '^out$' -e '^err$')" ] || fail "usage errors wrote files: $(ls "$work")"

# One frame as a PNG, scaled by 4 unless told otherwise, every pixel repeated.
"$capture" --frame 30 -o "$work/f30.png" || fail "--frame 30 failed"
[ "$(/usr/bin/identify -format '%wx%h' "$work/f30.png")" = 1280x800 ] || fail "PNG is not 1280x800"
"$capture" --frame 30 --scale 1 -o "$work/f30_1.png" || fail "--frame 30 --scale 1 failed"
[ "$(/usr/bin/identify -format '%wx%h' "$work/f30_1.png")" = 320x200 ] || fail "PNG at scale 1 is not 320x200"
/usr/bin/convert "$work/f30.png" -sample 320x200! "$work/down.png"
[ "$(/usr/bin/compare -metric AE "$work/down.png" "$work/f30_1.png" null: 2>&1)" = 0 ] ||
  fail "the scaled frame is not the small one with each pixel repeated"
"$capture" --frame 100000 -o "$work/late.png" 2>"$work/err"
[ $? = 1 ] && grep -q "only" "$work/err" && [ ! -e "$work/late.png" ] || fail "a frame past the end is not refused"

# The MP4: H.264 at 1280x800 with AAC sound, 90 frames, the same bytes twice.
if command -v ffmpeg >/dev/null; then
  for n in 1 2; do "$capture" --frames 90 -o "$work/m$n.mp4" >"$work/out" || fail "MP4 capture $n failed"; done
  cmp -s "$work/m1.mp4" "$work/m2.mp4" || fail "two MP4 captures differ"
  grep -q "wrote $work/m1.mp4\|wrote $work/m2.mp4" "$work/out" || fail "no report: $(cat "$work/out")"
  streams=$(ffprobe -v error -show_entries stream=codec_name,width,height,nb_frames -of csv=p=0 "$work/m1.mp4")
  echo "$streams" | grep -q "^h264,1280,800,90$" || fail "video stream: $streams"
  echo "$streams" | grep -q "^aac" || fail "no AAC stream: $streams"
  "$capture" --frames 30 --scale 2 -o "$work/s2.mp4" >/dev/null || fail "MP4 capture at scale 2 failed"
  streams=$(ffprobe -v error -show_entries stream=codec_name,width,height,nb_frames -of csv=p=0 "$work/s2.mp4")
  echo "$streams" | grep -q "^h264,640,400,30$" || fail "video stream at scale 2: $streams"
  "$capture" --frames 10 -o "$work/no/such/dir/x.mp4" >/dev/null 2>&1 && fail "an unwritable MP4 reports success"
fi

# Without ffmpeg: a Y4M of 4:4:4 frames at scale 1 and a WAV beside it, the same twice.
for n in 1 2; do
  PATH=/nonexistent "$capture" --frames 90 -o "$work/y$n.mp4" >/dev/null 2>"$work/err" || fail "Y4M capture $n failed"
done
grep -q "ffmpeg not found" "$work/err" || fail "no line about the missing ffmpeg"
cmp -s "$work/y1.y4m" "$work/y2.y4m" && cmp -s "$work/y1.wav" "$work/y2.wav" || fail "two Y4M captures differ"
header="YUV4MPEG2 W320 H200 F60:1 Ip A1:1 C444 XCOLORRANGE=LIMITED"
[ "$(head -n 1 "$work/y1.y4m")" = "$header" ] || fail "Y4M header: $(head -n 1 "$work/y1.y4m")"
[ "$(stat -c %s "$work/y1.y4m")" = $((${#header} + 1 + 90 * (6 + 320 * 200 * 3))) ] || fail "Y4M size"

# 90 frames at 60 per second are 1.5 s: 66,150 sound frames, those xm_render makes.
[ "$(stat -c %s "$work/y1.wav")" = $((44 + 66150 * 4)) ] || fail "WAV size $(stat -c %s "$work/y1.wav")"
"$build/xm_render" "$module" -o "$work/ref.wav" --seconds 2 || fail "xm_render failed"
cmp -s -n $((66150 * 4)) <(tail -c +45 "$work/y1.wav") <(tail -c +45 "$work/ref.wav") ||
  fail "the capture's sound is not xm_render's"
PATH=/nonexistent "$capture" --frames 10 -o "$work/no/such/dir/x.mp4" >/dev/null 2>&1 &&
  fail "an unwritable Y4M reports success"

# A dry run writes nothing and reports the whole intro's length and speed.
mkdir "$work/dry" && (cd "$work/dry" && "$capture" --dry-run >"$work/out") || fail "dry run failed"
[ -z "$(ls "$work/dry")" ] || fail "the dry run wrote $(ls "$work/dry")"
grep -Eq "dry run: [0-9]+ frames, 8[0-9]\.[0-9]+ s of intro" "$work/out" || fail "dry run report: $(cat "$work/out")"
echo "capture: ok"
