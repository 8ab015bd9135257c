ZOLK batch file: the damped SC integrator (sc_lowpass.net), gain with 1% deviation bands
2               number of phases
4               output node for sensitivity (the node whose sensitivities are computed)
4               output node of the numerator
1000            sampling frequency (Hz)
1               sampling mode: 1 sample/hold, 2 impulse, 3 none
1 500           minimum and maximum frequency
-25 5           minimum and maximum gain (dB)
-0.001 0.005    minimum and maximum group delay (s)
1               scale: 1 log, 2 linear
2               frequency unit: 1 rad/s, 2 Hertz
100             segments
1               do sensitivity analysis: 1 yes (reads sc_lowpass.sgr), 2 no
0.01            variability of the selected elements
-1 3            minimum and maximum voltage of the transient plot
0 79 3          first phase step, phase steps, segments/phase
1               transient input: 1 step, 2 impulse, 3 sin, 4 noise, 5 file
1               draw the input too: 1 yes, 2 no
signal.dat
1 0.1 0         amplitude, sin frequency (Hz), sin phase (degrees)
1               compute: 1 the frequency response, anything else the transient response
1               afterwards: 1 go on interactively, anything else end
