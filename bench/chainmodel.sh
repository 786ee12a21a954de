#!/usr/bin/env bash
# Writes on standard output an FTBL model of N reactions (N >= 50): a linear
# chain of two-carbon pools, for measuring how the programs grow with the
# size of the network.
#
#   bench/chainmodel.sh N > chainN.ftbl
#
# The substrate S_ext (60 % labelled at C1, 30 % uniformly) is taken up by upt
# into M1; the chain v1 ... vK (K = N - 9) leads from M1 to M(K+1), which
# leaves by out. Three drains d1, d2, d3 take flux off the chain at a quarter,
# a half and three quarters of its length. Four chain reactions, at a fifth,
# two fifths, three fifths and four fifths of the chain, turn the carbon chain
# round and have a free exchange flux; the pool after each of them is also fed
# by unlabelled U_ext (u1 ... u4, 2 flux units each), so that the labelling
# sees the exchange. Of the other chain reactions every seventh turns the
# carbon chain round, every third is reversible with a fixed exchange (none
# right before a free one), the rest are irreversible (exchange 0, net flux at
# least 0).
#
# Free: the net fluxes of upt and the drains, the four exchange fluxes: the
# file starts them at upt 12, drains 1, exchanges 0.2 (in their [0,1] form).
# Measured, with the values at upt 10, drains 1, 1.5, 2 and exchanges 0.3,
# 0.4, 0.5, 0.6: the drains and out, the C1 enrichment of the pools on both
# sides of each free exchange, the mass isotopomers of the last pool.
set -euo pipefail

if [ $# -ne 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]] || [ "$1" -lt 50 ]; then
  echo "usage: $0 N   (N >= 50 reactions; the FTBL text goes to standard output)" >&2
  exit 2
fi

awk -v N="$1" '
# Isotopomer fractions of a two-carbon pool: p[0] #00, p[1] #01, p[2] #10,
# p[3] #11 (C1 the left digit). swapped() turns the carbon chain round.
function set4(dst, src,   k) { for (k = 0; k < 4; ++k) dst[k] = src[k] }
function swapped(dst, src) { dst[0] = src[0]; dst[1] = src[2]; dst[2] = src[1]; dst[3] = src[3] }
function num(v) { return sprintf("%.8g", v) }

BEGIN {
  K = N - 9
  upt = 10; feed = 2
  drainValue[1] = 1; drainValue[2] = 1.5; drainValue[3] = 2
  for (j = 1; j <= 3; ++j) drainAt[int(K * j / 4)] = j
  for (j = 1; j <= 4; ++j) {
    q = int(K * j / 5); freeXch[q] = j; swap[q] = 1; feedAt[q + 1] = j; xch01[j] = 0.2 + 0.1 * j
  }
  for (i = 1; i <= K; ++i) {
    if (i % 7 == 0) swap[i] = 1
    fixedXch[i] = !(i in freeXch) && !((i + 1) in freeXch) && i % 3 == 0
  }

  # The labelling at the measured values: each pool mixes its sources.
  # Around a free exchange of v(q) (x its exchange flux, F its net flux, P the
  # pool before, u the feed of unlabelled U into M(q+1); v(q-1) and v(q+1)
  # run one way):
  #   M(q) = (F P (F + x + u) + x u U) / ((F + x) (F + u)),
  #   M(q+1) = ((F + x) swap(M(q)) + u U) / (F + x + u).
  # Any other exchange leads to a pool with that one source: no change.
  S[0] = 0.1; S[1] = 0; S[2] = 0.6; S[3] = 0.3
  U[0] = 1; U[1] = 0; U[2] = 0; U[3] = 0
  set4(cur, S); F = upt
  for (k = 0; k < 4; ++k) pool[1, k] = cur[k]
  for (i = 1; i <= K; ++i) {
    if (i in drainAt) F -= drainValue[drainAt[i]]
    if (i in freeXch) {
      j = freeXch[i]; x = xch01[j] / (1 - xch01[j]); u = feed
      for (k = 0; k < 4; ++k) mq[k] = (F * cur[k] * (F + x + u) + x * u * U[k]) / ((F + x) * (F + u))
      for (k = 0; k < 4; ++k) pool[i, k] = mq[k]
      swapped(sw, mq)
      for (k = 0; k < 4; ++k) cur[k] = ((F + x) * sw[k] + u * U[k]) / (F + x + u)
      F += u
    } else {
      if (swap[i]) { swapped(sw, cur); set4(cur, sw) }
    }
    for (k = 0; k < 4; ++k) pool[i + 1, k] = cur[k]
  }
  outValue = F

  print "// A linear chain of " N " reactions (written by bench/chainmodel.sh)."
  print "PROJECT"
  print "\tNAME\tVERSION\tFORMAT\tDATE\tCOMMENT"
  print "\tchain" N "\t1\t1\t2026-12-20\tlinear chain of " N " reactions"
  print ""
  print "NETWORK"
  print "\tFLUX_NAME\tEDUCT_1\tEDUCT_2\tPRODUCT_1\tPRODUCT_2"
  print "\tupt\tS_ext\t\tM1\t"
  print "\t\t#ab\t\t#ab\t"
  for (i = 1; i <= K; ++i) {
    if (i in feedAt) {
      j = feedAt[i]
      print "\tu" j "\tU" j "_ext\t\tM" i "\t"
      print "\t\t#ab\t\t#ab\t"
    }
    print "\tv" i "\tM" i "\t\tM" (i + 1) "\t"
    print "\t\t#ab\t\t" (swap[i] ? "#ba" : "#ab") "\t"
    if (i in drainAt) {
      j = drainAt[i]
      print "\td" j "\tM" i "\t\tD" j "_ext\t"
      print "\t\t#ab\t\t#ab\t"
    }
  }
  print "\tout\tM" (K + 1) "\t\tP_ext\t"
  print "\t\t#ab\t\t#ab\t"
  print ""
  print "FLUXES"
  print "\tNET"
  print "\t\tNAME\tFCD\tVALUE(F/C)\tED_WEIGHT\tLOW(F)\tINC(F)\tUP(F)"
  print "\t\tupt\tF\t12"
  for (j = 1; j <= 3; ++j) print "\t\td" j "\tF\t1"
  for (j = 1; j <= 4; ++j) print "\t\tu" j "\tC\t" feed
  for (i = 1; i <= K; ++i) print "\t\tv" i "\tD"
  print "\t\tout\tD"
  print "\tXCH"
  print "\t\tNAME\tFCD\tVALUE(F/C)\tED_WEIGHT\tLOW(F)\tINC(F)\tUP(F)"
  for (i = 1; i <= K; ++i) {
    if (i in freeXch) print "\t\tv" i "\tF\t0.2"
    else if (fixedXch[i]) print "\t\tv" i "\tC\t0.5"
    else print "\t\tv" i "\tC\t0"
  }
  print ""
  print "EQUALITIES"
  print "\tNET"
  print "\t\tVALUE\tFORMULA"
  print "\tXCH"
  print "\t\tVALUE\tFORMULA"
  print ""
  print "INEQUALITIES"
  print "\tNET"
  print "\t\tVALUE\tCOMP\tFORMULA"
  print "\t\t20\t>=\tupt"
  for (j = 1; j <= 3; ++j) print "\t\t5\t>=\td" j
  for (i = 1; i <= K; ++i) if (!(i in freeXch) && !fixedXch[i]) print "\t\t0\t<=\tv" i
  print "\tXCH"
  print "\t\tVALUE\tCOMP\tFORMULA"
  print ""
  print "FLUX_MEASUREMENTS"
  print "\tFLUX_NAME\tVALUE\tDEVIATION"
  for (j = 1; j <= 3; ++j) print "\td" j "\t" drainValue[j] "\t0.1"
  print "\tout\t" outValue "\t0.2"
  print ""
  print "LABEL_INPUT"
  print "\tMETA_NAME\tISOTOPOMER\tVALUE"
  print "\tS_ext\t#10\t" S[2]
  print "\t\t#11\t" S[3]
  print "\t\t#00\t" S[0]
  for (j = 1; j <= 4; ++j) print "\tU" j "_ext\t#00\t1"
  print ""
  print "LABEL_MEASUREMENTS"
  print "\tMETA_NAME\tCUM_GROUP\tVALUE\tDEVIATION\tCUM_CONSTRAINTS"
  for (j = 1; j <= 4; ++j) {
    q = int(K * j / 5)
    print "\tM" q "\t1\t" num(pool[q, 2] + pool[q, 3]) "\t0.01\t#1x"
    print "\tM" (q + 1) "\t1\t" num(pool[q + 1, 2] + pool[q + 1, 3]) "\t0.01\t#1x"
  }
  print ""
  print "PEAK_MEASUREMENTS"
  print "\tMETA_NAME\tPEAK_NO\tVALUE_S\tVALUE_D-\tVALUE_D+\tVALUE_DD\tVALUE_T\tDEVIATION_S\tDEVIATION_D-\tDEVIATION_D+\tDEVIATION_DD/T"
  print ""
  print "MASS_SPECTROMETRY"
  print "\tMETA_NAME\tFRAGMENT\tWEIGHT\tVALUE\tDEVIATION"
  print "\tM" (K + 1) "\t1~2\t0\t" num(pool[K + 1, 0]) "\t0.01"
  print "\t\t\t1\t" num(pool[K + 1, 1] + pool[K + 1, 2]) "\t0.01"
  print "\t\t\t2\t" num(pool[K + 1, 3]) "\t0.01"
  print ""
  print "OPTIONS"
  print "\tOPT_NAME\tOPT_VALUE"
}'
