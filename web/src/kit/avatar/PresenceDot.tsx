import { cn } from "../cn";

const DOT = {
  online: "bg-green-500",
  absent: "bg-amber-500",
  offline: "border-2 border-gray-400 bg-background dark:border-gray-500",
} as const;

const LABEL = { online: "Online", absent: "Ausente", offline: "Offline" } as const;

/** The presence mark at an avatar's corner; people of a connected company get a small triangle. */
export function PresenceDot({ status, external = false, className }: { status?: string | null; external?: boolean; className?: string }) {
  const presence = status === "online" || status === "absent" ? status : "offline";
  if (external) {
    return (
      <span data-slot="presence-triangle" role="img" aria-label={LABEL[presence]} className={cn("absolute -right-0.5 -bottom-0.5 size-3", className)}>
        <svg viewBox="0 0 12 12" className="size-full" aria-hidden>
          <path d="M6 1 11 10.5H1Z" className="fill-sky-500 stroke-background" strokeWidth={1.5} strokeLinejoin="round" />
        </svg>
      </span>
    );
  }
  return (
    <span
      data-slot="presence-dot"
      data-status={presence}
      role="img"
      aria-label={LABEL[presence]}
      className={cn("absolute -right-0.5 -bottom-0.5 size-2.5 rounded-full ring-2 ring-background", DOT[presence], className)}
    />
  );
}
