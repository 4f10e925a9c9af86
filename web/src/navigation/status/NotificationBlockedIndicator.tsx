// The rail's notice that notifications cannot reach the user.

export function NotificationBlockedIndicator() {
  return null;
}
