// A chat's sign in the sidebar: a channel's hash, the partner of a direct chat with the
// presence mark, the environment's emoji or colour, else the chat's own avatar.

import { Hash } from "lucide-react";
import type { Chat } from "../../../chat/chat";
import { Avatar, type AvatarSize } from "../../../kit/avatar/Avatar";
import { PresenceDot } from "../../../kit/avatar/PresenceDot";

export function ChatAvatar({ chat, size = "sm" }: { chat: Chat; size?: AvatarSize }) {
  if (chat.kind === "direct") {
    return (
      <span className="relative inline-flex shrink-0">
        <Avatar person={[chat.avatar, { name: chat.name }]} size={size} showTooltip={false} />
        <PresenceDot status={chat.status} external={chat.is_external === true} />
      </span>
    );
  }
  if (chat.kind === "environment") {
    const icon = chat.environment?.icon;
    return (
      <Avatar
        person={{ name: chat.environment?.name ?? chat.name }}
        color={chat.environment?.color ?? chat.avatar?.color ?? undefined}
        icon={icon ? <span aria-hidden>{icon}</span> : undefined}
        size={size}
        showTooltip={false}
        mergeMember={false}
      />
    );
  }
  if (chat.kind === "channel" || chat.kind === "enterprise") {
    return (
      <span data-slot="channel-sign" className="inline-flex size-6 shrink-0 items-center justify-center rounded-md bg-sidebar-accent">
        <Hash aria-hidden className="size-3.5" />
      </span>
    );
  }
  return <Avatar person={[chat.avatar, { name: chat.name }]} size={size} showTooltip={false} mergeMember={false} />;
}
