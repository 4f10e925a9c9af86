// The page's toasts. Every toast may carry an id: showing a toast with the id of one
// that is still visible replaces it instead of stacking a second one.

import type { ReactNode } from "react";
import { Toaster as ToastHost, toast as sonner } from "sonner";

export type ToastId = string | number;

export interface ToastOptions {
  id?: ToastId;
  description?: ReactNode;
  /** Milliseconds; Infinity keeps the toast until it is dismissed. */
  duration?: number;
  action?: { label: string; onClick: () => void };
}

type Show = (message: ReactNode, options?: ToastOptions) => ToastId;

function options(given: ToastOptions | undefined) {
  if (!given) return undefined;
  const { action, ...rest } = given;
  return action ? { ...rest, action: { label: action.label, onClick: () => action.onClick() } } : rest;
}

const show =
  (kind: "success" | "error" | "info" | "warning" | "loading" | "message"): Show =>
  (message, given) =>
    sonner[kind](message, options(given));

export const toast = {
  success: show("success"),
  error: show("error"),
  info: show("info"),
  warning: show("warning"),
  loading: show("loading"),
  message: show("message"),
  dismiss(id?: ToastId): void {
    sonner.dismiss(id);
  },
};

/** The toast host: bottom right, 24 px from the edges. */
export function Toaster() {
  return <ToastHost position="bottom-right" offset={24} />;
}
