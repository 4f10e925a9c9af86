// Publishing to the channels the page subscribes: a user's, an enterprise's or an
// environment's, under the stage word of a loopback deployment ("private-dev.user.7").

const STAGE = "dev";

/** The channel's name as the page subscribes it. */
export function channelOf(scope) {
  if (scope.user !== undefined) return `private-${STAGE}.user.${scope.user}`;
  if (scope.environment !== undefined) return `private-${STAGE}.enterprise.${scope.enterprise}.environment.${scope.environment}`;
  if (scope.enterprise !== undefined) return `private-${STAGE}.enterprise.${scope.enterprise}`;
  throw new Error("a channel needs a user, an enterprise or an enterprise and environment");
}

/** Publishes the event on that channel, leaving out the socket `socketId`; answers the number of messages sent. */
export function publishTo(realtime, scope, name, data, socketId = null) {
  return realtime.publish({ channels: [channelOf(scope)], name, data, ...(socketId ? { socketId } : {}) });
}
