#!/usr/bin/env bash
# Renders the intro video assets/video.mp4: a slow pan along the town's roofs at night, lit
# windows and a moon, with the game's title fading in. Everything is drawn by ffmpeg's filters,
# so the video can be made again on any machine with the project's packages.
#   tools/video/make_intro.sh [output]      default: assets/video.mp4
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/assets/video.mp4}
font=/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf
body=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
seconds=8
size=640x360

# Temporaries of geq: 0 panned x, 1 house number, 2 x within the house, 3 eaves height,
# 4 inside a house, 5 lit window.
scene="st(0,X+T*14);st(1,floor(ld(0)/96));st(2,mod(ld(0),96));\
st(3,232-34*mod(ld(1)*53,5)/4);\
st(4,gt(Y,ld(3)-34+abs(ld(2)-48)*0.7)*lt(ld(2),90));\
st(5,ld(4)*gt(Y,ld(3)+8)*between(mod(ld(2),30),9,21)*between(mod(Y-ld(3),30),8,21)\
*lt(mod(ld(1)*7+floor(ld(2)/30)*13+floor((Y-ld(3))/30)*5,5),2));\
st(6,clip((30-hypot(X-486,Y-78))/2,0,1));\
st(7,lt(mod(X*37+Y*91+X*Y*3,1409),2)*lt(Y,200)*(0.6+0.4*sin(T*3+X)));\
st(8,gt(Y,318))"
sky_r="10+22*Y/H"
sky_g="13+30*Y/H"
sky_b="34+52*Y/H"
r="$scene;if(ld(8),6,if(ld(5),235,if(ld(4),9,$sky_r+200*ld(6)+170*ld(7)*(1-ld(6)))))"
g="$scene;if(ld(8),7,if(ld(5),170,if(ld(4),9,$sky_g+196*ld(6)+170*ld(7)*(1-ld(6)))))"
b="$scene;if(ld(8),10,if(ld(5),80,if(ld(4),15,$sky_b+170*ld(6)+190*ld(7)*(1-ld(6)))))"
title_alpha="if(lt(t,1.5),0,if(lt(t,3),(t-1.5)/1.5,if(lt(t,6.5),1,max(0,(8-t)/1.5))))"
line_alpha="if(lt(t,3.2),0,if(lt(t,4.4),(t-3.2)/1.2,if(lt(t,6.5),1,max(0,(8-t)/1.5))))"

ffmpeg -v error -y -f lavfi -i "nullsrc=s=$size:r=25:d=$seconds,format=rgb24" \
  -vf "geq=r='$r':g='$g':b='$b',\
drawtext=fontfile=$font:text='HOLLOWMERE':fontsize=58:fontcolor=0xF2E6C8:x=(w-tw)/2:y=h*0.30:alpha='$title_alpha':shadowcolor=black:shadowx=2:shadowy=2,\
drawtext=fontfile=$body:text='Every house keeps a secret.':fontsize=20:fontcolor=0xC8C0B0:x=(w-tw)/2:y=h*0.30+74:alpha='$line_alpha',\
fade=t=in:st=0:d=1,fade=t=out:st=7:d=1,format=yuv420p" \
  -c:v libx264 -preset slow -crf 27 -tune animation -movflags +faststart -an "$out"
echo "wrote $out ($(stat -c %s "$out") bytes)"
