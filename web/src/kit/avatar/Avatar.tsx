// The round avatar of a person or an enterprise: the photo, else the initial on the
// identity's colour in the current theme.

import { useState, type CSSProperties, type ReactNode } from "react";
import { cn } from "../cn";
import { avatarColours, type AvatarVariant } from "../identity/avatarColours";
import { initialOf } from "../identity/initialOf";
import { personIdentity, type PersonIdentity } from "../identity/personIdentity";
import { Tooltip, TooltipContent, TooltipTrigger } from "../ui/tooltip";
import { useMemberLookup } from "./memberIdentity";

export const AVATAR_SIZES = {
  xs: "size-5 text-[0.625rem]",
  sm: "size-6 text-[0.6875rem]",
  md: "size-8 text-sm",
  lg: "size-10 text-base",
  xl: "size-12 text-lg",
  "2xl": "size-16 text-2xl",
  "3xl": "size-20 text-3xl",
  "4xl": "size-28 text-5xl",
  full: "size-full text-[length:inherit]",
} as const;

export type AvatarSize = keyof typeof AVATAR_SIZES;

type Source = Record<string, unknown> | null | undefined;

export interface AvatarProps {
  /** The records that describe the person or enterprise, most specific first. */
  person?: Source | Source[];
  size?: AvatarSize;
  variant?: AvatarVariant;
  /** A colour chosen by the caller; it wins over the identity's. */
  color?: string;
  /** Shown instead of the initial. */
  icon?: ReactNode;
  showTooltip?: boolean;
  /** Completes the identity from the open environment's members (on by default). */
  mergeMember?: boolean;
  className?: string;
}

function useIdentity(person: AvatarProps["person"], mergeMember: boolean): PersonIdentity {
  const sources = Array.isArray(person) ? person : [person];
  const lookup = useMemberLookup();
  const own = personIdentity(...sources);
  if (!mergeMember || !lookup || own.id === undefined) return own;
  const member = lookup(own.id);
  return member ? personIdentity(...sources, member) : own;
}

export function Avatar({ person, size = "md", variant = "solid", color, icon, showTooltip = true, mergeMember = true, className }: AvatarProps) {
  const identity = useIdentity(person, mergeMember);
  const [failedPhoto, setFailedPhoto] = useState<string | null>(null);
  const photo = identity.photo && identity.photo !== failedPhoto ? identity.photo : undefined;
  const colours = avatarColours({ colour: color, variant, identityColour: identity.color, letter: identity.letter, name: identity.name });
  const style = {
    "--avatar-bg": colours.light.bg,
    "--avatar-fg": colours.light.text,
    "--avatar-bg-dark": colours.dark.bg,
    "--avatar-fg-dark": colours.dark.text,
  } as CSSProperties;

  const face = (
    <span
      data-slot="avatar"
      role="img"
      aria-label={identity.name ?? initialOf(identity.letter, identity.name)}
      style={style}
      className={cn(
        "relative inline-flex shrink-0 items-center justify-center overflow-hidden rounded-full font-semibold select-none",
        "bg-(--avatar-bg) text-(--avatar-fg) dark:bg-(--avatar-bg-dark) dark:text-(--avatar-fg-dark)",
        AVATAR_SIZES[size],
        className,
      )}
    >
      {photo ? (
        <img src={photo} alt="" draggable={false} className="size-full object-cover" onError={() => setFailedPhoto(photo)} />
      ) : (
        (icon ?? <span aria-hidden>{initialOf(identity.letter, identity.name)}</span>)
      )}
    </span>
  );

  if (!showTooltip || !identity.name) return face;
  return (
    <Tooltip>
      <TooltipTrigger asChild>{face}</TooltipTrigger>
      <TooltipContent>{identity.name}</TooltipContent>
    </Tooltip>
  );
}

/** An avatar from plain fields. */
export function AvatarCircle({
  name,
  letter,
  photoUrl,
  color,
  ...props
}: Omit<AvatarProps, "person" | "color"> & { name?: string; letter?: string; photoUrl?: string | null; color?: string | null }) {
  return <Avatar person={{ name, letter, photo: photoUrl ?? undefined, color: color ?? undefined }} {...props} />;
}
