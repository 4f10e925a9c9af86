// Whether the completion celebration is due (session storage `onboarding_celebrate`),
// as a store the guard and the dialog follow. Its changes are ordinary state updates, so
// one made in a transition renders together with the navigation beside it.

import { useEffect, useState } from "react";
import { readSession, removeSession, writeSession } from "../../kit/storage";
import { CELEBRATE_KEY, COMPLETE_FAILURES_KEY } from "./onboardingAnswers";

const listeners = new Set<() => void>();
const notify = () => listeners.forEach((listener) => listener());

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export const isCelebrationDue = () => readSession(CELEBRATE_KEY) === "true";

export function startCelebration(): void {
  writeSession(CELEBRATE_KEY, "true");
  notify();
}

export function endCelebration(): void {
  removeSession(CELEBRATE_KEY);
  notify();
}

/** Ends the celebration and forgets the count of completions that asked for a plan. */
export function forgetCompletion(): void {
  removeSession(COMPLETE_FAILURES_KEY);
  endCelebration();
}

export function useCelebrationDue(): boolean {
  const [due, setDue] = useState(isCelebrationDue);
  useEffect(() => subscribe(() => setDue(isCelebrationDue())), []);
  return due;
}
