// The page's toasts. Every toast may carry an id: showing a toast with the id of one
// that is still visible replaces it instead of stacking a second one.

import { CircleAlert, CircleCheck, CircleX, Info } from "lucide-react";
import type { CSSProperties, ReactElement, ReactNode } from "react";
import { Toaster as ToastHost, toast as sonner } from "sonner";
import { Spinner } from "./ui/spinner";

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

/** A toast drawn by the caller; it gets the toast's id to dismiss itself. */
type ShowCustom = (render: (id: ToastId) => ReactElement, options?: Pick<ToastOptions, "id" | "duration">) => ToastId;

export const toast = {
  success: show("success"),
  error: show("error"),
  info: show("info"),
  warning: show("warning"),
  loading: show("loading"),
  message: show("message"),
  custom: ((render, given) => sonner.custom(render, given)) as ShowCustom,
  dismiss(id?: ToastId): void {
    sonner.dismiss(id);
  },
};

const TOAST_ICONS = {
  success: <CircleCheck className="size-4 text-green-600 dark:text-green-400" aria-hidden />,
  error: <CircleX className="size-4 text-red-600 dark:text-red-400" aria-hidden />,
  warning: <CircleAlert className="size-4 text-amber-500 dark:text-amber-400" aria-hidden />,
  info: <Info className="size-4 text-sky-600 dark:text-sky-400" aria-hidden />,
  loading: <Spinner />,
};

const TOAST_CLASSES = {
  toast:
    "!rounded-xl !border-border !bg-popover/85 !text-popover-foreground !shadow-lg backdrop-blur-md supports-[backdrop-filter]:!bg-popover/75",
  title: "!text-sm !font-medium",
  description: "!text-xs !text-muted-foreground",
  actionButton: "!rounded-full !bg-primary !text-primary-foreground",
  cancelButton: "!rounded-full !bg-muted !text-muted-foreground",
};

/** The toast host: bottom right, 24 px from the edges, 320 px wide, an icon per kind. */
export function Toaster() {
  return (
    <ToastHost
      position="bottom-right"
      offset={24}
      icons={TOAST_ICONS}
      style={{ "--width": "320px" } as CSSProperties}
      toastOptions={{ classNames: TOAST_CLASSES }}
    />
  );
}
