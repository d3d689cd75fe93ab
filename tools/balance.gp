# Draws the economy of the simulated active and idle players (make balance).
# Called with: gnuplot -e "dir='build/balance'; out='content/balance.svg'" tools/balance.gp
if (!exists("png")) set terminal svg size 1000,760 dynamic font "sans,11" background rgb "white"; else set terminal pngcairo size 1000,760
set output out
set datafile separator ","
set key top left box opaque font ",9"
set grid
set xlabel "game hours"
active = dir."/active.csv"
idle = dir."/idle.csv"

set multiplot layout 2,2 title "Crumb Clock economy: active and idle players"

set title "coins earned per minute"
set logscale y
plot active using 1:($9 > 0 ? $9 : 1/0) every 30 with lines lw 1.5 title "active", \
     idle using 1:($9 > 0 ? $9 : 1/0) every 30 with points pt 7 ps 0.4 title "idle"
unset logscale y

set title "levels (all owned recipes) and recipes owned"
set y2tics
set ytics nomirror
plot active using 1:5 every 30 with lines lw 1.5 title "active levels", \
     idle using 1:5 every 30 with lines lw 1.5 title "idle levels", \
     active using 1:4 every 30 axes x1y2 with steps dt 2 title "active recipes (right)", \
     idle using 1:4 every 30 axes x1y2 with steps dt 2 title "idle recipes (right)"
unset y2tics
set ytics mirror

set title "level cap and times the store was sold"
plot active using 1:6 every 30 with steps lw 1.5 title "active cap", \
     idle using 1:6 every 30 with steps lw 1.5 title "idle cap", \
     active using 1:($7 * 5) every 30 with steps dt 2 title "active sales x5", \
     idle using 1:($7 * 5) every 30 with steps dt 2 title "idle sales x5"

set title "gems held"
plot active using 1:3 every 30 with steps lw 1.5 title "active", \
     idle using 1:3 every 30 with steps lw 1.5 title "idle"

unset multiplot
