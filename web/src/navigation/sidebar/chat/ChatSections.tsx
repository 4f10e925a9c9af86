// The chat section's lists of chats.

export function ChatSections() {
  return null;
}
