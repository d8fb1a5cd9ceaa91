// The frame periods judged by the desktop suite's own rule (tests/e2e/frame_period.cpp, as
// zelvane_frame_period_judge, built beside zelvane_fire_judge): one statement of the frame
// delay for every platform.
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fireJudge } from './picture.mjs';

export const framePeriodJudge = process.env.ZELVANE_FRAME_PERIOD_JUDGE ??
  path.join(path.dirname(fireJudge), 'zelvane_frame_period_judge');

// How many periods the rule reads: the last ten, from the last eleven frames.
export const judgedPeriods = 10;

// Every rule the last periods between `frames` (times in milliseconds) break, one line each:
// none when they keep the frame delay.
export function framePeriodFaults(frames) {
  if (!existsSync(framePeriodJudge)) {
    return [`no frame period judge at ${framePeriodJudge}: build the native preset first`];
  }
  const last = frames.slice(-(judgedPeriods + 1));
  const periods = last.slice(1).map((t, i) => String(t - last[i]));
  try {
    execFileSync(framePeriodJudge, periods, { encoding: 'utf8' });
    return [];
  } catch (error) {
    return (error.stdout || error.message).trim().split('\n');
  }
}
