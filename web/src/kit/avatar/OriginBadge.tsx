import { cn } from "../cn";
import { Avatar } from "./Avatar";

/** The company a person comes from, as a small avatar at the corner of theirs. */
export function OriginBadge({ company, className }: { company: Record<string, unknown>; className?: string }) {
  return (
    <span data-slot="origin-badge" className={cn("absolute -right-1 -bottom-1 rounded-full ring-2 ring-background", className)}>
      <Avatar person={company} size="xs" className="size-4 text-[0.5rem]" mergeMember={false} />
    </span>
  );
}
