/*
 * Holds the whole help text of hobgears-search as one literal, which main prints for --help before
 * it looks at any dictionary or settings file. The limits and defaults in it, such as 1000000
 * trains, a margin of 15 teeth and a face width of 10 x module, are typed digits and not taken
 * from the constants the code uses. A change to one of those has to be made here as well, or the
 * help will tell the setter something else than the tool does.
 */
#include "app/plan_options.h"

// main passes the result to fputs and not to printf, so a percent sign could be added to the text
// without being doubled.
std::string SearchToolUsage() {
    // In a raw string quotes, backslashes, line breaks and leading spaces go out as typed, so "\"
    // needs no escaping and the columns must be lined up by hand. The first closing parenthesis
    // directly followed by a quote ends the text; the machine option's ".dat") has them the other
    // way round and does not. The fit rule by numbers, with K = 15: n1 = 60, n2 = 50, n3 = 40, n4
    // = 70 mounts, since 110 >= 55 and 110 >= 65.
    return R"(usage: hobgears-search [--machine N] [--reserve LIST] [DICTIONARY]
       hobgears-search --nearest N | --all | --extra-gear [FROM-TO] [--fits]
                       [--fit-margin K] [--reserve LIST] [--format F]
                       [--machine N] [DICTIONARY]
       hobgears-search --check N1 N3 N2 N4 [--face-width MM] [--fit-margin K]
                       [--grade A --teeth Z] [--svg FILE] [--reserve LIST]
                       [--format F] [--machine N] [DICTIONARY]

Change-gear trains for the differential of a gear-hobbing machine, without
a screen, for the settings of "davuz.cnf" in the current directory (the
defaults when it is missing) and the gears of the dictionary.

The plain search (no mode given) runs the search of the interactive
program: it writes "temp.txt" and "davuz.res" and prints the number of
trains. It stops trying new driving pairs after 100 trains.

Planning modes (they print their answer and write no file but --svg's):
  --nearest N        the N trains of smallest error, whatever the tolerance
                     (N from 1 to 100000)
  --all              every train within the tolerance, without the 100 cut
                     (refused when more than 1000000 trains lie within it)
  --extra-gear [FROM-TO]
                     for each tooth number from FROM to TO (the dictionary's
                     smallest to largest by default): one more gear of it,
                     the trains it adds and its best new train, best first
  --check N1 N3 N2 N4
                     the train on the machine: ratio, error, whether the
                     dictionary holds it, the helix angle it cuts, the helix
                     deviation over the face width and whether it mounts

Options:
  --machine N        the dictionary of machine N (its first 8 characters,
                     "/" and "\" as "_", then ".dat") instead of davuz.dat
  --fits             only trains that mount on the quadrant in one of their
                     four arrangements, shown in the one that mounts best
  --fit-margin K     the clearance in teeth of the fit rule (default 15):
                     n1 + n2 >= n3 + K and n3 + n4 >= n2 + K
  --reserve LIST     tooth numbers taken by the index train, comma-separated
                     (repeats allowed): one gear off the quantity each, in
                     every mode (the dictionary file is left as it is)
  --face-width MM    face width b of the gear (default 10 x module)
  --grade A --teeth Z
                     the ISO 1328-1:2013 helix slope tolerance of a gear of
                     grade A (1 to 11) with Z teeth, and the share of it used
  --svg FILE         with --check: a setup card as an SVG picture
  --format F         text (default), csv or json
  -h, --help         this text
  --version          the version

Trains have driving gears n1 >= n3 and driven gears n2 <= n4, the ratio
n1*n3/(n2*n4), and use each tooth number at most as often as the dictionary
holds it. Text output uses the columns of "davuz.res".

Notes on the dictionary (the line that ends its reading, skipped lines,
entries out of ascending order, repeated tooth numbers, quantities of 0) go
to the standard error, ten of each kind at most and then a count of the
rest; they do not change the exit status.

Files: DICTIONARY (default "davuz.dat"), "davuz.cnf" (read), "temp.txt" and
"davuz.res" (written by the plain search), FILE of --svg.

Exit status: 0 done; 2 bad usage, a dictionary that cannot be read or an
--all of more than 1000000 trains (then nothing is written); 3 a file or the standard output not written in full.
)";
}
