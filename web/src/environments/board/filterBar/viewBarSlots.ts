// The view bar's shared buttons: the new-card button with its template menu and the
// environment settings button. The features that build them fill this one hook, once;
// every view's filter bar asks it and shows each button only to those allowed.

import type { ReactNode } from "react";

export interface ViewBarSlots {
  /** The new-card button, for users with `edit`. */
  onNewTask?: () => void;
  /** The task-template split button, in place of "Novo". */
  templates?: ReactNode;
  /** The environment settings button, for users with `complete_access`. */
  onManageEnvironment?: () => void;
}

/** What fills the slots; neither button is built yet, so both stay empty. */
export function useViewBarSlots(): ViewBarSlots {
  return {};
}
