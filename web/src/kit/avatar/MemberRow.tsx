import type { ReactNode } from "react";
import { cn } from "../cn";
import { personIdentity } from "../identity/personIdentity";
import { Avatar } from "./Avatar";
import { PresenceDot } from "./PresenceDot";

interface MemberRowProps {
  member: Record<string, unknown>;
  presence?: string | null;
  /** The person belongs to another (connected) company. */
  external?: boolean;
  /** The row shows the signed-in user. */
  isSelf?: boolean;
  suffix?: ReactNode;
  className?: string;
  children?: ReactNode;
}

export function MemberRow({ member, presence, external = false, isSelf = false, suffix, className, children }: MemberRowProps) {
  const { name } = personIdentity(member);
  const email = [member.email, (member.user as Record<string, unknown> | undefined)?.email].find(
    (value): value is string => typeof value === "string" && value !== "",
  );
  return (
    <div data-slot="member-row" className={cn("flex min-w-0 items-center gap-3", className)}>
      <span className="relative inline-flex">
        <Avatar person={member} size="md" showTooltip={false} />
        <PresenceDot status={presence} external={external && !isSelf} />
      </span>
      <div className="min-w-0 flex-1">
        <div className="truncate text-sm font-medium">
          {name}
          {suffix && <span className="ml-1 font-normal text-muted-foreground">{suffix}</span>}
        </div>
        {email && <div className="truncate text-xs text-muted-foreground">{email}</div>}
      </div>
      {children}
    </div>
  );
}
