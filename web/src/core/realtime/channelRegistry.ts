// Realtime handlers that areas add to the shared channels (the user's, the enterprise's,
// the enterprise user's and the environment's), registered at start by the areas that
// own them. An event calls the core's own handler first, then the areas' handlers in
// the order they registered.

import type { QueryClient } from "@tanstack/react-query";
import type { ChannelHandlers } from "./channelHooks";

// Realtime payloads are loose JSON objects.
// eslint-disable-next-line @typescript-eslint/no-explicit-any
export type EventData = Record<string, any>;
export type HandlerMap = Record<string, (data: EventData) => void>;

export type SharedChannel = "user" | "enterprise" | "enterpriseUser" | "environment";

/** What the areas' handlers are bound to. */
export interface ChannelContext {
  queryClient: QueryClient;
  userId: number | null;
  /** Marks the current enterprise's trash as stale. */
  invalidateTrash: () => void;
}

export type AreaChannelHandlers = (context: ChannelContext) => HandlerMap;

const registered = new Map<SharedChannel, AreaChannelHandlers[]>();

export function registerChannelHandlers(channel: SharedChannel, handlers: AreaChannelHandlers): void {
  registered.set(channel, [...(registered.get(channel) ?? []), handlers]);
}

/** The core's handlers of the channel with every area's handlers added. */
export function withAreaHandlers(channel: SharedChannel, own: Readonly<Partial<HandlerMap>>, context: ChannelContext): HandlerMap {
  const maps: Readonly<Partial<HandlerMap>>[] = [own, ...(registered.get(channel) ?? []).map((bind) => bind(context))];
  const names = new Set(maps.flatMap((map) => Object.keys(map)));
  return Object.fromEntries(
    [...names].map((name) => {
      const handlers = maps.flatMap((map) => map[name] ?? []);
      return [name, (data: EventData) => handlers.forEach((handler) => handler(data))];
    }),
  );
}

/** Data that is no object reads as {}. */
export const asEventData = (data: unknown): EventData => (typeof data === "object" && data !== null ? (data as EventData) : {});

/** The handlers as a channel hook takes them. */
export function asChannelHandlers(handlers: HandlerMap): ChannelHandlers {
  return Object.fromEntries(Object.entries(handlers).map(([name, handler]) => [name, (data: unknown) => handler(asEventData(data))]));
}
