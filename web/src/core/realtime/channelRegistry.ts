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

/** The signed-in user as the environment channel's handlers see it. */
export interface ChannelUser {
  id: number;
  name?: unknown;
  profile_photo_path?: unknown;
  color?: unknown;
  icon_color?: unknown;
  letter?: unknown;
}

/** The environment channel's context adds the current user and whether the user is a plain member there. */
export interface EnvironmentChannelContext extends ChannelContext {
  currentUser: ChannelUser | null;
  /** Neither owner nor full access in the environment, and no wider right in the enterprise. */
  isMember: boolean;
}

export type ChannelContextOf<Channel extends SharedChannel> = Channel extends "environment" ? EnvironmentChannelContext : ChannelContext;

export type AreaChannelHandlers<Channel extends SharedChannel = SharedChannel> = (context: ChannelContextOf<Channel>) => HandlerMap;

const registered = new Map<SharedChannel, AreaChannelHandlers[]>();

export function registerChannelHandlers<Channel extends SharedChannel>(channel: Channel, handlers: AreaChannelHandlers<Channel>): void {
  registered.set(channel, [...(registered.get(channel) ?? []), handlers as AreaChannelHandlers]);
}

/** The core's handlers of the channel with every area's handlers added. */
export function withAreaHandlers<Channel extends SharedChannel>(
  channel: Channel,
  own: Readonly<Partial<HandlerMap>>,
  context: ChannelContextOf<Channel>,
): HandlerMap {
  const bound = (registered.get(channel) ?? []) as AreaChannelHandlers<Channel>[];
  const maps: Readonly<Partial<HandlerMap>>[] = [own, ...bound.map((bind) => bind(context))];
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
