import { cn } from "../cn";
import { personIdentity } from "../identity/personIdentity";
import { Tooltip, TooltipContent, TooltipTrigger } from "../ui/tooltip";
import { Avatar, AVATAR_SIZES, type AvatarSize } from "./Avatar";

type Person = Record<string, unknown>;

interface AvatarGroupProps {
  people: Person[];
  max?: number;
  size?: AvatarSize;
  /** Each avatar becomes a button. */
  onSelect?: (person: Person) => void;
  className?: string;
}

/** Up to `max` overlapping avatars, then a "+N" chip whose tooltip names the others. */
export function AvatarGroup({ people, max = 3, size = "sm", onSelect, className }: AvatarGroupProps) {
  const shown = people.slice(0, max);
  const rest = people.slice(max);
  return (
    <div data-slot="avatar-group" className={cn("flex items-center -space-x-1.5", className)}>
      {shown.map((person, index) => {
        const avatar = <Avatar person={person} size={size} className="ring-2 ring-background" />;
        const key = String(personIdentity(person).id ?? index);
        return onSelect ? (
          <button key={key} type="button" className="rounded-full outline-none focus-visible:ring-2 focus-visible:ring-ring" onClick={() => onSelect(person)}>
            {avatar}
          </button>
        ) : (
          <span key={key} className="inline-flex">
            {avatar}
          </span>
        );
      })}
      {rest.length > 0 && (
        <Tooltip>
          <TooltipTrigger asChild>
            <span
              tabIndex={0}
              className={cn(
                "relative inline-flex items-center justify-center rounded-full bg-muted font-medium text-muted-foreground ring-2 ring-background",
                AVATAR_SIZES[size],
                "text-[0.625rem]",
              )}
            >
              +{rest.length}
            </span>
          </TooltipTrigger>
          <TooltipContent>
            {rest
              .map((person) => personIdentity(person).name)
              .filter(Boolean)
              .join(", ")}
          </TooltipContent>
        </Tooltip>
      )}
    </div>
  );
}
